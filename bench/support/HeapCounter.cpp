#include "HeapCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

#include <pugixml.hpp>

// The replaced operators below pair malloc with free themselves.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// One thread runs the benchmarks; plain counters are enough.
std::size_t in_use = 0;
std::size_t peak = 0;
std::size_t start = 0;
// Off while timing: asking malloc for block sizes would slow the many small allocations of
// one side more than the few large ones of the other. Blocks allocated while off are never
// counted, so they must not be subtracted either: only blocks of one measurement are used.
bool counting = false;

void* Counted(void* block) {
  if (block != nullptr && counting) {
    in_use += malloc_usable_size(block);
    if (in_use > peak) peak = in_use;
  }
  return block;
}

void Uncount(void* block) {
  if (block != nullptr && counting) in_use -= malloc_usable_size(block);
}

void* PugiAllocate(std::size_t size) { return Counted(std::malloc(size)); }
void PugiDeallocate(void* block) {
  Uncount(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = Counted(std::malloc(size == 0 ? 1 : size));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* block) noexcept {
  Uncount(block);
  std::free(block);
}
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }

namespace heap_counter {

void InstallPugixmlHooks() { pugi::set_memory_management_functions(PugiAllocate, PugiDeallocate); }
void StartPeak() {
  counting = true;
  start = in_use;
  peak = in_use;
}
void StopCounting() { counting = false; }
std::size_t PeakSinceStart() { return peak - start; }
std::size_t InUseSinceStart() { return in_use - start; }

}  // namespace heap_counter
