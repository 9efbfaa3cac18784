// What Load keeps for the tree it made. pugixml parses a text in place, and the elements
// point into it instead of copying their texts; the elements themselves are made in a few
// blocks instead of one allocation each. Both live as long as the element loaded into, whose
// subtree can never outlive it. A loaded element that is removed on its own is destroyed
// where it lies (FM_XMLNode's operator delete); its room comes back with the whole block.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "host/zqwflat.h"

class FM_XMLNode::LoadedDocument {
 public:
  // `size` bytes of text, terminator included.
  LoadedDocument(std::unique_ptr<char[]> text, std::size_t size)
      : text_(std::move(text)), size_(size), next_block_elements_(FirstBlockElements(size)) {}
  ~LoadedDocument() {
    while (blocks_ != nullptr) {
      Block* const previous = blocks_->previous;
      ::operator delete(blocks_);
      blocks_ = previous;
    }
  }
  LoadedDocument(const LoadedDocument&) = delete;
  LoadedDocument& operator=(const LoadedDocument&) = delete;

  char* text() const { return text_.get(); }
  std::size_t size() const { return size_; }  // terminator included

  // Room for one more element, aligned for it. Blocks grow with the document, so a small
  // one keeps little spare room and a large one needs few blocks.
  void* RoomForElement() {
    if (free_ == end_) AddBlock();
    void* const room = free_;
    free_ += sizeof(FM_XMLNode);
    return room;
  }

 private:
  struct alignas(FM_XMLNode) Block {
    Block* previous;
  };
  static constexpr std::size_t kSmallestBlockElements = 8;
  static constexpr std::size_t kLargestBlockElements = 128;
  // Review documents hold an element for every hundred bytes or so; starting lower keeps a
  // small document from getting a large block.
  static constexpr std::size_t FirstBlockElements(std::size_t size) {
    const std::size_t guess = size / 256;
    return guess < kSmallestBlockElements ? kSmallestBlockElements
                                          : guess > kLargestBlockElements ? kLargestBlockElements : guess;
  }
  static constexpr std::size_t kHeader = (sizeof(Block) + alignof(FM_XMLNode) - 1) / alignof(FM_XMLNode) * alignof(FM_XMLNode);

  void AddBlock() {
    const std::size_t elements = next_block_elements_;
    std::byte* const bytes = static_cast<std::byte*>(::operator new(kHeader + elements * sizeof(FM_XMLNode)));
    blocks_ = new (bytes) Block{blocks_};
    free_ = bytes + kHeader;
    end_ = free_ + elements * sizeof(FM_XMLNode);
    if (next_block_elements_ < kLargestBlockElements) next_block_elements_ *= 2;
  }

  std::unique_ptr<char[]> text_;
  std::size_t size_;
  Block* blocks_ = nullptr;  // the newest; each names the one before
  std::byte* free_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t next_block_elements_;
};
