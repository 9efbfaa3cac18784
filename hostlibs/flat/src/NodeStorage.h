// How the store library keeps one object of a tree (behind CObjArray's one pointer): the
// objects an array holds, what kind of object it is, the array that holds it, and for an
// element its tag, data and attributes and, for an element loaded into, the document its
// tree was made from. Everything that makes loading and walking a tree fast lives here, out
// of the public header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "host/zqwflat.h"

namespace zqwflat {

class LoadedDocument;

// The owned objects of an array, in order: a vector of owning pointers whose room may be
// lent by the document a tree was loaded from (Load makes every list of a tree there, in a
// few blocks instead of one allocation each). Lent room is never freed by the list; a list
// that outgrows it moves to room of its own.
class ItemList {
 public:
  using Item = std::unique_ptr<CObjArray>;
  ItemList() = default;
  ~ItemList() {
    clear();
    ReleaseRoom();
  }
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Item& operator[](std::size_t index) { return items_[index]; }
  const Item& operator[](std::size_t index) const { return items_[index]; }
  Item* begin() { return items_; }
  Item* end() { return items_ + size_; }
  const Item* begin() const { return items_; }
  const Item* end() const { return items_ + size_; }

  // Puts `item` before position `index` (size() appends). When room cannot be had the list
  // is unchanged and `item` still holds its object.
  void insert(std::size_t index, Item&& item);
  void push_back(Item&& item) {
    if (size_ == capacity_) Grow();
    new (items_ + size_) Item(std::move(item));
    ++size_;
  }
  // Makes room for one more item, so that the next insert cannot fail.
  void ReserveOne() {
    if (size_ == capacity_) Grow();
  }
  // Removes the item at `index` and hands it over; the ones after it move up.
  Item Take(std::size_t index);
  // Removes the last item without freeing its object: for an object that owns nothing and
  // lies in room given back as a whole.
  void ForgetLast() { static_cast<void>(items_[--size_].release()); }
  // Whether the list holds room of its own (not lent, not none).
  bool OwnsRoom() const { return !lent_ && items_ != nullptr; }
  // Frees every object, last first; the room stays.
  void clear() {
    while (size_ > 0) items_[--size_].~Item();
  }
  // Lets go of the room of an empty list (lent room is only forgotten).
  void DropRoom();
  // Room for `capacity` items lent by a loaded document, which outlives the list; taken only
  // by an empty list whose own room is smaller.
  void LendRoom(void* room, std::size_t capacity);

 private:
  void Grow();  // twice the room, or room for a few
  void ReleaseRoom() {
    if (!lent_ && items_ != nullptr) std::allocator<Item>().deallocate(items_, capacity_);
  }

  Item* items_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ : 31 = 0;
  std::uint32_t lent_ : 1 = false;
};

// One text of an element. A text read by Load points into the parsed text kept by the
// element loaded into; a text set later owns its bytes. Neither kind moves its bytes when the
// text object itself is moved, which is what keeps handed-out pointers stable.
class NodeText {
 public:
  NodeText() = default;
  ~NodeText() { Release(); }
  NodeText(NodeText&& other) noexcept : bytes_(other.bytes_), owned_(other.owned_) { other.Forget(); }
  NodeText& operator=(NodeText&& other) noexcept {
    if (this != &other) {
      Release();
      bytes_ = other.bytes_;
      owned_ = other.owned_;
      other.Forget();
    }
    return *this;
  }
  NodeText(const NodeText&) = delete;
  NodeText& operator=(const NodeText&) = delete;

  const char* c_str() const { return bytes_; }
  bool empty() const { return *bytes_ == '\0'; }
  bool owns() const { return owned_; }
  // An owned copy of text (null is the empty text).
  void Assign(const char* text);
  // Points at bytes that live in a loaded text held above (or by) this element.
  void Borrow(const char* text) {
    Release();
    bytes_ = text;
  }
  // The same for a text known to own nothing, as those of a new element are: Load sets many
  // texts and need not look at what each held.
  void BorrowInEmpty(const char* text) { bytes_ = text; }

 private:
  void Release() {
    if (owned_) delete[] bytes_;
    Forget();
  }
  void Forget() {
    bytes_ = "";
    owned_ = false;
  }
  const char* bytes_ = "";
  bool owned_ = false;
};

struct NodeAttribute {
  NodeText name;
  NodeText value;
};

// The attributes in creation order. Nearly every element has at most five, so those live in
// the storage itself and loading a document allocates no list per element. The slots are
// only made when used: a new element, of which Load makes many, writes none of them.
class AttributeList {
 public:
  AttributeList() {}
  ~AttributeList() { Clear(); }
  AttributeList(const AttributeList&) = delete;
  AttributeList& operator=(const AttributeList&) = delete;

  unsigned size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Handing out an attribute to change lets it come to own its texts.
  NodeAttribute& operator[](unsigned index) {
    may_own_ = true;
    return index < kInline ? Inline()[index] : more_[index - kInline];
  }
  const NodeAttribute& operator[](unsigned index) const {
    return index < kInline ? Inline()[index] : more_[index - kInline];
  }
  NodeAttribute& Append();  // a new, empty attribute after the last
  // A new attribute after the last whose texts lie in a loaded text (Load's way in).
  void AppendBorrowed(const char* name, const char* value) {
    NodeAttribute& added = size_ < kInline ? *new (Slot(size_++)) NodeAttribute() : Append();
    added.name.BorrowInEmpty(name);
    added.value.BorrowInEmpty(value);
  }
  void Erase(unsigned index);  // the ones after it move up
  void Clear();
  // Whether no attribute, nor the list itself, holds memory of its own. Freeing a loaded
  // tree asks this of every element, and nearly every one has only been read since it was
  // made: that is told without reading its attributes.
  bool OwnsNothing() const {
    if (!may_own_) return true;
    if (size_ > kInline || more_.capacity() != 0) return false;
    for (unsigned at = 0; at < size_; ++at) {
      if (Inline()[at].name.owns() || Inline()[at].value.owns()) return false;
    }
    return true;
  }

 private:
  static constexpr unsigned kInline = 5;
  NodeAttribute* Inline() { return std::launder(reinterpret_cast<NodeAttribute*>(inline_)); }
  const NodeAttribute* Inline() const { return std::launder(reinterpret_cast<const NodeAttribute*>(inline_)); }
  void* Slot(unsigned index) { return inline_ + index * sizeof(NodeAttribute); }  // room for a new one
  // Slots 0 to size_ - 1 (at most kInline of them) hold made attributes.
  alignas(NodeAttribute) unsigned char inline_[kInline * sizeof(NodeAttribute)];
  std::vector<NodeAttribute> more_;
  unsigned size_ = 0;
  // False while every attribute was made by AppendBorrowed and none was handed out to be
  // changed: then nothing here owns memory. Once true it stays (Clear keeps the room of the
  // longer list).
  bool may_own_ = false;
};

// What an object is, so the array can set parent links and the element walk can skip foreign
// objects without run-time type queries.
enum class NodeKind : unsigned char { kPlain, kExtended, kElement };

// Where the storage and its object lie, which decides how both are given back.
enum class NodePlacement : unsigned char {
  kOwn,           // the storage is an allocation of its own; the object is wherever its maker put it
  kBesideObject,  // one allocation holds the element and, after it, its storage (MakeChild...)
  kLoadedBlock,   // both lie in a block of a loaded tree, given back with the tree
};

struct NodeStorage {
  // Both out of line, where a loaded document is a whole type: the constructor beside the
  // element's (XMLNode.cpp), where making an element takes it inline; the destructor in
  // NodeStorage.cpp.
  explicit NodeStorage(NodeKind made_kind, NodePlacement made_placement = NodePlacement::kOwn);
  ~NodeStorage();
  NodeStorage(const NodeStorage&) = delete;
  NodeStorage& operator=(const NodeStorage&) = delete;

  // What a walk of children by tag reads of each child comes first, on one cache line with
  // the list of children.
  NodeKind kind;
  NodePlacement placement;
  NodeText tag;
  ItemList items;                 // the owned objects, in order
  CObjArrayEx* parent = nullptr;  // the array that holds this object (kExtended, kElement)
  NodeText data;
  AttributeList attributes;  // names unique
  // What Load keeps for the tree it made (the parsed text and the blocks): held by the
  // element loaded into for its whole subtree, which can never outlive it. Destroyed before
  // the members above, when nothing lies in its blocks any more (the items are gone; lent
  // room is only forgotten, and texts that borrow its bytes never read them when destroyed).
  std::unique_ptr<LoadedDocument> loaded;
};

// Whether the object of `storage` lies in the blocks of a loaded tree and holds nothing
// outside them: as Load made it, its texts borrowed, its list in lent room. Freeing such an
// object frees nothing; its room goes back with the blocks.
inline bool LiesWhollyInLoadedBlocks(const NodeStorage& storage) {
  return storage.placement == NodePlacement::kLoadedBlock && storage.loaded == nullptr && !storage.tag.owns() &&
         !storage.data.owns() && !storage.items.OwnsRoom() && storage.attributes.OwnsNothing();
}

// Gives back a storage made for an object, as its placement says.
inline void ReleaseStorage(NodeStorage* storage) {
  if (storage->placement == NodePlacement::kOwn) {
    delete storage;
  } else {
    storage->~NodeStorage();
  }
}

// The room an element and its storage take side by side, the storage after the element.
inline constexpr std::size_t kStorageOffset =
    (sizeof(FM_XMLNode) + alignof(NodeStorage) - 1) / alignof(NodeStorage) * alignof(NodeStorage);
inline constexpr std::size_t kElementWithStorageBytes = kStorageOffset + sizeof(NodeStorage);
inline constexpr std::size_t kElementAlignment = alignof(FM_XMLNode) > alignof(NodeStorage) ? alignof(FM_XMLNode)
                                                                                            : alignof(NodeStorage);

}  // namespace zqwflat
