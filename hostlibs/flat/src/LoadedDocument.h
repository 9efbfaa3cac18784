// What Load keeps for the tree it made. pugixml parses a text in place, and the elements
// point into it instead of copying their texts; the elements and their lists of children are
// made in a few blocks instead of one allocation each. Both live as long as the element
// loaded into, whose subtree can never outlive it. A loaded element that is removed on its
// own is destroyed where it lies (FM_XMLNode's operator delete), and a list that grows past
// its room moves out of the blocks; their room comes back with the blocks. Blocks of the
// usual size are kept for the next load on the same thread (see BlockCache). Each element
// made by Load lies in the blocks beside its storage (NodeStorage.h).
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "NodeStorage.h"
#include "XMLNodeAccess.h"
#include "host/zqwflat.h"

namespace zqwflat {

class LoadedDocument {
 public:
  // `size` bytes of text, terminator included.
  LoadedDocument(std::unique_ptr<char[]> text, std::size_t size)
      : text_(std::move(text)), size_(size), next_block_bytes_(FirstBlockBytes(size)) {}
  ~LoadedDocument() { ReleaseBlocks(); }
  LoadedDocument(const LoadedDocument&) = delete;
  LoadedDocument& operator=(const LoadedDocument&) = delete;

  char* text() const { return text_.get(); }
  std::size_t size() const { return size_; }  // terminator included

  // Gives every block back; only once nothing lives in them any more.
  void ReleaseBlocks();

  // `bytes` of room aligned for an element or a list of pointers, valid until the blocks are
  // given back.
  void* Room(std::size_t bytes) {
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    if (static_cast<std::size_t>(end_ - free_) < bytes) AddBlock(bytes);
    void* const room = free_;
    free_ += bytes;
    return room;
  }

 private:
  static constexpr std::size_t kAlignment = kElementAlignment > alignof(void*) ? kElementAlignment : alignof(void*);
  struct alignas(kAlignment) Block {
    Block* previous;
    std::size_t bytes;  // of room after the header
  };
  static constexpr std::size_t kHeader = (sizeof(Block) + kAlignment - 1) / kAlignment * kAlignment;
  // A review document needs about three bytes of room per byte of text. Most blocks have
  // one size, small enough that the last one's spare room is never much; only the first
  // block of a small document is smaller, and a list too long for a block gets its own.
  static constexpr std::size_t kSmallestBlock = 2048;
  static constexpr std::size_t kUsualBlock = 32768;
  static constexpr std::size_t FirstBlockBytes(std::size_t size) {
    return size * 3 < kSmallestBlock ? kSmallestBlock : size * 3 > kUsualBlock ? kUsualBlock : size * 3;
  }

  void AddBlock(std::size_t at_least);
  static Block* NewBlock(std::size_t bytes);
  static void FreeBlock(Block* block);
  class BlockCache;  // XMLNodeLoad.cpp

  std::unique_ptr<char[]> text_;
  std::size_t size_;
  Block* blocks_ = nullptr;  // the newest; each names the one before
  std::byte* free_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t next_block_bytes_;
};

}  // namespace zqwflat
