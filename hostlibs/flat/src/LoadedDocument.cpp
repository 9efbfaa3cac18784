// The blocks a loaded tree's elements lie in (LoadedDocument.h).
#include "LoadedDocument.h"

#include <new>

// Blocks of the usual size that trees no longer need, kept for the next load on this thread.
// A program that loads and frees documents in turn, as the review module does for nearly
// every call it gets, then asks the heap for no blocks at all; and the heap is not left
// with a large free stretch at its top each time, which it would give back to the system
// only to fault it in again, page by page, on the next load (that cost more than the whole
// load). A few blocks are kept at most: about what one large review document needs.
class zqwflat::LoadedDocument::BlockCache {
 public:
  ~BlockCache() {
    gone_ = true;
    while (Block* const block = Take()) ::operator delete(block);
  }
  // This thread's cache, or null once it is destroyed: trees freed by destructors of static
  // objects then free their blocks themselves. (The flag has no destructor, so it outlives
  // the cache.)
  static BlockCache* OfThisThread() {
    if (gone_) return nullptr;
    thread_local BlockCache cache;
    return &cache;
  }
  Block* Take() {
    Block* const block = kept_;
    if (block != nullptr) {
      kept_ = block->previous;
      --count_;
    }
    return block;
  }
  bool Keep(Block* block) {
    if (count_ >= kMostKept) return false;
    block->previous = kept_;
    kept_ = block;
    ++count_;
    return true;
  }

 private:
  static constexpr unsigned kMostKept = 8;
  static thread_local bool gone_;
  Block* kept_ = nullptr;
  unsigned count_ = 0;
};

thread_local bool zqwflat::LoadedDocument::BlockCache::gone_ = false;

zqwflat::LoadedDocument::Block* zqwflat::LoadedDocument::NewBlock(std::size_t bytes) {
  if (bytes == kUsualBlock) {
    if (BlockCache* const cache = BlockCache::OfThisThread()) {
      if (Block* const kept = cache->Take()) return kept;
    }
  }
  void* const memory = ::operator new(kHeader + bytes);
  return new (memory) Block{nullptr, bytes};
}

void zqwflat::LoadedDocument::FreeBlock(Block* block) {
  if (block->bytes == kUsualBlock) {
    BlockCache* const cache = BlockCache::OfThisThread();
    if (cache != nullptr && cache->Keep(block)) return;
  }
  ::operator delete(block);
}

void zqwflat::LoadedDocument::AddBlock(std::size_t at_least) {
  std::size_t bytes = next_block_bytes_;
  next_block_bytes_ = kUsualBlock;
  if (bytes < at_least) bytes = at_least;  // one large list gets a block of its own
  Block* const block = NewBlock(bytes);
  block->previous = blocks_;
  blocks_ = block;
  free_ = reinterpret_cast<std::byte*>(block) + kHeader;
  end_ = free_ + bytes;
}

void zqwflat::LoadedDocument::ReleaseBlocks() {
  while (blocks_ != nullptr) {
    Block* const previous = blocks_->previous;
    FreeBlock(blocks_);
    blocks_ = previous;
  }
  free_ = end_ = nullptr;
}
