// The owning object arrays under the XML element class. An array owns what it holds; every
// removal frees. Freeing is iterative so that a very deep tree (a hostile document can nest
// elements a hundred thousand levels deep) never recurses once per level.
#include <utility>

#include "LoadedDocument.h"
#include "XMLNodeAccess.h"
#include "host/zqwflat.h"

using zqwflat::ItemList;
using zqwflat::NodeKind;
using zqwflat::NodeStorage;

CObjArray::CObjArray() : storage_(new NodeStorage(NodeKind::kPlain)) {}

CObjArray::~CObjArray() {
  // Not virtual here: a derived class's Cleanup must not run on a half-destroyed object.
  CObjArray::Cleanup();
  zqwflat::ReleaseStorage(storage_);
}

void CObjArray::Cleanup() {
  // The subtree is taken apart from the bottom, one leaf at a time: without recursion (a
  // hostile document nests elements a hundred thousand levels deep) and without allocating
  // (a tree is often freed because memory ran short). Each object freed holds nothing any
  // more, so its destructor frees nothing further. An element that was loaded into holds the
  // blocks its subtree lies in; it is freed after its whole subtree, and its blocks with it.
  CObjArray* holder = this;
  for (;;) {
    ItemList& items = holder->storage_->items;
    if (items.empty()) {
      if (holder == this) return;
      // Back to the array that holds this one, which frees it next. A plain array names no
      // holder: the walk starts again at the top.
      const NodeStorage& emptied = *holder->storage_;
      CObjArray* const up = emptied.kind == NodeKind::kPlain ? nullptr : emptied.parent;
      holder = up != nullptr ? up : this;
      continue;
    }
    CObjArray* const last = items[items.size() - 1].get();
    if (last != nullptr && last->storage_->items.empty() && zqwflat::LiesWhollyInLoadedBlocks(*last->storage_)) {
      // Nearly every object of a loaded tree: destroying it would free nothing.
      items.ForgetLast();
    } else if (last == nullptr || last->storage_->items.empty()) {
      items.Take(items.size() - 1);  // freed here
    } else {
      holder = last;
    }
  }
}

bool CObjArray::RemoveObj(CObjArray* object) {
  const int index = Find(object);
  if (index < 0) return false;
  std::unique_ptr<CObjArray> removed = storage_->items.Take(static_cast<unsigned>(index));
  return true;  // `removed` frees the object with everything it holds
}

CObjArray* CObjArray::GetFirst(unsigned* cursor) {
  if (cursor != nullptr) *cursor = 1;
  const ItemList& items = storage_->items;
  return items.empty() ? nullptr : items[0].get();
}

CObjArray* CObjArray::GetNext(unsigned* cursor) {
  const ItemList& items = storage_->items;
  if (cursor == nullptr || *cursor >= items.size()) return nullptr;
  return items[(*cursor)++].get();
}

unsigned CObjArray::GetCount() const { return static_cast<unsigned>(storage_->items.size()); }

int CObjArray::Find(const CObjArray* object) const {
  if (object == nullptr) return -1;
  const ItemList& items = storage_->items;
  for (size_t index = 0; index < items.size(); ++index) {
    if (items[index].get() == object) return static_cast<int>(index);
  }
  return -1;
}

bool CObjArray::InsertObjAfter(CObjArray* object, CObjArray* after) {
  if (after == nullptr) return FM_XMLNodeAccess::Adopt(*this, object, GetCount());
  const int index = Find(after);
  return index >= 0 && FM_XMLNodeAccess::Adopt(*this, object, static_cast<unsigned>(index) + 1);
}

bool CObjArray::InsertObjBefore(CObjArray* object, CObjArray* before) {
  if (before == nullptr) return FM_XMLNodeAccess::Adopt(*this, object, 0);
  const int index = Find(before);
  return index >= 0 && FM_XMLNodeAccess::Adopt(*this, object, static_cast<unsigned>(index));
}

bool FM_XMLNodeAccess::Adopt(CObjArray& array, CObjArray* object, unsigned index) {
  if (object == nullptr || object == &array || array.Find(object) >= 0) return false;
  NodeStorage& adopted = *object->storage_;
  if (adopted.kind != NodeKind::kPlain) {
    // A parent link alone does not mean held: an element made with a parent but not linked
    // names that parent without being in it.
    const CObjArrayEx* const holder = adopted.parent;
    if (holder != nullptr && holder->Find(object) >= 0) return false;
  }
  std::vector<const CObjArray*> below{object};
  while (!below.empty()) {
    const CObjArray* const current = below.back();
    below.pop_back();
    for (const auto& item : current->storage_->items) {
      if (item.get() == &array) return false;
      below.push_back(item.get());
    }
  }
  if (adopted.kind != NodeKind::kPlain) {
    adopted.parent = array.storage_->kind == NodeKind::kPlain ? nullptr : static_cast<CObjArrayEx*>(&array);
  }
  // Room first: when it cannot be had the object is still the caller's.
  array.storage_->items.ReserveOne();
  array.storage_->items.insert(index, std::unique_ptr<CObjArray>(object));
  return true;
}

CObjArrayEx::CObjArrayEx() : CObjArray(new NodeStorage(NodeKind::kExtended)) {}

CObjArrayEx::~CObjArrayEx() = default;

CObjArrayEx* CObjArrayEx::GetParentArray() const { return storage_->parent; }
