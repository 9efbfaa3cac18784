// How an object of a tree is stored (NodeStorage.h): its list of items and its storage.
#include "NodeStorage.h"

#include "LoadedDocument.h"

namespace zqwflat {

NodeStorage::~NodeStorage() = default;

void ItemList::insert(std::size_t index, Item&& item) {
  if (size_ == capacity_) Grow();
  // Works from the back because the slot at size_ is raw room. Each step builds an item there and
  // destroys its source, leaving raw room for the next; with size 3 and index 1, items 2 and 1 go
  // to slots 3 and 2, and slot 1 is free.
  for (std::size_t at = size_; at > index; --at) {
    new (items_ + at) Item(std::move(items_[at - 1]));
    items_[at - 1].~Item();
  }
  new (items_ + index) Item(std::move(item));
  ++size_;
}

ItemList::Item ItemList::Take(std::size_t index) {
  Item taken = std::move(items_[index]);
  for (std::size_t at = index; at + 1 < size_; ++at) items_[at] = std::move(items_[at + 1]);
  // After the shift the last slot holds a null pointer, so destroying it frees no object.
  items_[--size_].~Item();
  return taken;
}

void ItemList::DropRoom() {
  if (size_ != 0) return;
  ReleaseRoom();
  items_ = nullptr;
  capacity_ = 0;
  lent_ = false;
}

void ItemList::LendRoom(void* room, std::size_t capacity) {
  if (size_ != 0 || capacity <= capacity_) return;
  ReleaseRoom();
  items_ = static_cast<Item*>(room);
  capacity_ = static_cast<std::uint32_t>(capacity);
  lent_ = true;
}

void ItemList::Grow() {
  const std::size_t capacity = capacity_ == 0 ? 4 : std::size_t{capacity_} * 2;
  // capacity_ has 31 bits; throwing here, or in the allocation below, leaves the list unchanged.
  if (capacity > 0x7FFFFFFFu) throw std::bad_alloc();
  Item* const room = std::allocator<Item>().allocate(capacity);
  for (std::size_t at = 0; at < size_; ++at) {
    new (room + at) Item(std::move(items_[at]));
    items_[at].~Item();
  }
  // Must run before the fields below change, since it reads the old room, capacity_ and lent_.
  ReleaseRoom();
  items_ = room;
  capacity_ = static_cast<std::uint32_t>(capacity);
  lent_ = false;
}

}  // namespace zqwflat
