// The element class's own operations: tag, data, attributes and children. Children are the
// objects of the underlying array, so an element's by-index and by-tag walks see one list.
#include <cstring>
#include <utility>

#include "LoadedDocument.h"
#include "NodeStorage.h"
#include "XMLNodeAccess.h"
#include "host/zqwflat.h"

using zqwflat::NodeAttribute;
using zqwflat::NodeKind;
using zqwflat::NodePlacement;
using zqwflat::NodeStorage;
using zqwflat::NodeText;

namespace zqwflat {

void NodeText::Assign(const char* text) {
  if (text == nullptr || *text == '\0') {
    Release();
    return;
  }
  // Copy before releasing: the new text may be this text's own bytes.
  const std::size_t size = std::strlen(text) + 1;
  char* const copy = new char[size];
  std::memcpy(copy, text, size);
  Release();
  bytes_ = copy;
  owned_ = true;
}

NodeAttribute& AttributeList::Append() {
  may_own_ = true;  // the new attribute's texts are for the caller to set
  if (size_ >= kInline) {
    more_.emplace_back();
    ++size_;
    return more_.back();
  }
  return *new (Slot(size_++)) NodeAttribute();
}

void AttributeList::Erase(unsigned index) {
  if (index >= size_) return;
  for (unsigned at = index; at + 1 < size_; ++at) (*this)[at] = std::move((*this)[at + 1]);
  --size_;
  if (size_ >= kInline) {
    more_.pop_back();
  } else {
    Inline()[size_].~NodeAttribute();
  }
}

void AttributeList::Clear() {
  more_.clear();
  for (unsigned at = size_ < kInline ? size_ : kInline; at > 0; --at) Inline()[at - 1].~NodeAttribute();
  size_ = 0;
}

}  // namespace zqwflat

FM_XMLNode::FM_XMLNode() : CObjArrayEx(new NodeStorage(NodeKind::kElement)) {}

FM_XMLNode::FM_XMLNode(const char* tag, FM_XMLNode* parent) : FM_XMLNode() {
  storage_->tag.Assign(tag);
  storage_->parent = parent;
}

// The constructors an element made in given room runs, all here, so that MakeElementIn, of
// which Load calls one per element, is a single body of stores.
zqwflat::NodeStorage::NodeStorage(NodeKind made_kind, NodePlacement made_placement)
    : kind(made_kind), placement(made_placement) {}

CObjArray::CObjArray(NodeStorage* storage) : storage_(storage) {}

CObjArrayEx::CObjArrayEx(NodeStorage* storage) : CObjArray(storage) {}

FM_XMLNode::FM_XMLNode(NodeStorage* storage) : CObjArrayEx(storage) {}

FM_XMLNode* FM_XMLNodeAccess::MakeElementIn(void* room, NodePlacement placement) {
  auto* const storage =
      new (static_cast<unsigned char*>(room) + zqwflat::kStorageOffset) NodeStorage(NodeKind::kElement, placement);
  return new (room) FM_XMLNode(storage);  // cannot throw
}

FM_XMLNode::~FM_XMLNode() {
  // Children first: they may lie in this element's blocks, and their texts in its text.
  CObjArray::Cleanup();
}

void FM_XMLNode::operator delete(FM_XMLNode* element, std::destroying_delete_t) {
  // A class derived from the element may not begin where the element does.
  void* const allocation = dynamic_cast<void*>(element);
  const bool in_loaded_block = element->storage_->placement == NodePlacement::kLoadedBlock;
  element->~FM_XMLNode();
  // An element made beside its storage begins its allocation as any other does.
  if (!in_loaded_block) ::operator delete(allocation);
}

void FM_XMLNode::Clean() {
  Cleanup();
  NodeStorage& own = *storage_;
  own.attributes.Clear();
  own.data.Assign(nullptr);
  // With the children gone nothing lies in the blocks of a loaded tree any more; only its
  // text stays, which the tag may point into.
  if (own.loaded != nullptr && own.items.empty()) {
    own.items.DropRoom();
    own.loaded->ReleaseBlocks();
  }
}

const char* FM_XMLNode::GetXmlTag() const { return storage_->tag.c_str(); }

void FM_XMLNode::SetXmlTag(const char* tag) { storage_->tag.Assign(tag); }

namespace {

// A new element named `tag` with `data`, whose parent link names `parent`, made with its
// storage in one allocation (an element costs one allocation, as it did when its storage
// lay inside it).
std::unique_ptr<FM_XMLNode> NewChild(const char* tag, FM_XMLNode* parent, const char* data) {
  static_assert(zqwflat::kElementAlignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* const room = ::operator new(zqwflat::kElementWithStorageBytes);
  std::unique_ptr<FM_XMLNode> child(FM_XMLNodeAccess::MakeElementIn(room, NodePlacement::kBesideObject));
  NodeStorage& storage = FM_XMLNodeAccess::Of(*child);
  storage.parent = parent;
  storage.tag.Assign(tag);
  storage.data.Assign(data);
  return child;
}

}  // namespace

FM_XMLNode* FM_XMLNode::MakeChildEnd(const char* tag, const char* data) { return MakeChildAfter(tag, nullptr, data); }

FM_XMLNode* FM_XMLNode::MakeChildAfter(const char* tag, FM_XMLNode* sibling, const char* data) {
  std::size_t index = storage_->items.size();
  if (sibling != nullptr) {
    const int found = Find(sibling);
    if (found < 0) return nullptr;
    index = static_cast<std::size_t>(found) + 1;
  }
  auto child = NewChild(tag, this, data);
  FM_XMLNode* const made = child.get();
  storage_->items.insert(index, std::move(child));
  return made;
}

FM_XMLNode* FM_XMLNode::MakeChildBefore(const char* tag, FM_XMLNode* sibling, const char* data) {
  std::size_t index = 0;
  if (sibling != nullptr) {
    const int found = Find(sibling);
    if (found < 0) return nullptr;
    index = static_cast<std::size_t>(found);
  }
  auto child = NewChild(tag, this, data);
  FM_XMLNode* const made = child.get();
  storage_->items.insert(index, std::move(child));
  return made;
}

void FM_XMLNode::SetData(const char* data) { storage_->data.Assign(data); }

const char* FM_XMLNode::GetData() const { return storage_->data.c_str(); }

const char* FM_XMLNode::GetIdent() const {
  const char* const id = GetAttrib("id");
  return id != nullptr ? id : storage_->tag.c_str();
}

bool FM_XMLNode::SetAttrib(const char* name, const char* value) {
  if (name == nullptr) return false;
  zqwflat::AttributeList& attributes = storage_->attributes;
  for (unsigned index = 0; index < attributes.size(); ++index) {
    if (std::strcmp(attributes[index].name.c_str(), name) == 0) {
      attributes[index].value.Assign(value);
      return true;
    }
  }
  // Copy both texts before appending: either may be a text of this element.
  NodeText new_name;
  NodeText new_value;
  new_name.Assign(name);
  new_value.Assign(value);
  NodeAttribute& added = attributes.Append();
  added.name = std::move(new_name);
  added.value = std::move(new_value);
  return true;
}

const char* FM_XMLNode::GetAttrib(const char* name) const {
  if (name == nullptr) return nullptr;
  const zqwflat::AttributeList& attributes = storage_->attributes;
  for (unsigned index = 0; index < attributes.size(); ++index) {
    if (std::strcmp(attributes[index].name.c_str(), name) == 0) return attributes[index].value.c_str();
  }
  return nullptr;
}

bool FM_XMLNode::RemoveAttrib(const char* name) {
  if (name == nullptr) return false;
  zqwflat::AttributeList& attributes = storage_->attributes;
  for (unsigned index = 0; index < attributes.size(); ++index) {
    if (std::strcmp(attributes[index].name.c_str(), name) == 0) {
      attributes.Erase(index);
      return true;
    }
  }
  return false;
}

FM_XMLNode* FM_XMLNode::GetFirst(const char* tag, FM_XMLNode* after, unsigned* cursor) {
  unsigned start = 0;
  if (after != nullptr) {
    const int found = Find(after);
    if (found < 0) return nullptr;
    start = static_cast<unsigned>(found) + 1;
  }
  unsigned local = 0;
  if (cursor == nullptr) cursor = &local;
  *cursor = start;
  return GetNext(tag, nullptr, cursor);
}

FM_XMLNode* FM_XMLNode::GetNext(const char* tag, FM_XMLNode* after, unsigned* cursor) {
  unsigned local = 0;
  if (cursor == nullptr) cursor = &local;
  std::size_t index = *cursor;
  if (after != nullptr) {
    const int found = Find(after);
    if (found < 0) return nullptr;
    index = static_cast<std::size_t>(found) + 1;
  }
  const zqwflat::ItemList& items = storage_->items;
  for (const std::size_t count = items.size(); index < count; ++index) {
    CObjArray* const item = items[index].get();
    const NodeStorage& child = FM_XMLNodeAccess::Of(*item);
    if (child.kind != NodeKind::kElement) continue;
    if (tag == nullptr || std::strcmp(child.tag.c_str(), tag) == 0) {
      *cursor = static_cast<unsigned>(index + 1);
      return static_cast<FM_XMLNode*>(item);
    }
  }
  *cursor = static_cast<unsigned>(items.size());
  return nullptr;
}

void FM_XMLNode::RemoveThis() {
  CObjArrayEx* const parent = storage_->parent;
  if (parent != nullptr && parent->RemoveObj(this)) return;
  delete this;
}

bool FM_XMLNode::GetAttribFirst(const char** name, const char** value, unsigned* cursor) const {
  unsigned local = 0;
  if (cursor == nullptr) cursor = &local;
  *cursor = 0;
  return GetAttribNext(name, value, cursor);
}

bool FM_XMLNode::GetAttribNext(const char** name, const char** value, unsigned* cursor) const {
  const zqwflat::AttributeList& attributes = storage_->attributes;
  if (cursor == nullptr || *cursor >= attributes.size()) return false;
  const NodeAttribute& attribute = attributes[(*cursor)++];
  if (name != nullptr) *name = attribute.name.c_str();
  if (value != nullptr) *value = attribute.value.c_str();
  return true;
}

FM_XMLNode* FM_XMLNode::GetParent() const {
  CObjArrayEx* const parent = storage_->parent;
  if (parent == nullptr || !FM_XMLNodeAccess::IsElement(*parent)) return nullptr;
  return static_cast<FM_XMLNode*>(parent);
}
