/*
 * Replaces the global allocation operators so that a chosen allocation can be refused while the
 * rest go to the C heap. Each operator new passes through Allocate, which asks ShouldFail before
 * it touches the heap, so a refused request reserves nothing. Arm sets the state that ShouldFail
 * reads and updates, and Disarm ends the counting and hands back the outcome. The state is global
 * to the program, so a second Arm overwrites the first rather than nesting.
 */
#include "FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_allocations {

namespace {

// One program thread arms and runs the code under test; the counters are atomic only so that
// a helper thread of a library stays well-defined.
std::atomic<bool> armed{false};
std::atomic<bool> keep_failing{false};
std::atomic<bool> failed{false};
std::atomic<std::size_t> remaining{0};

// Counts down once per allocation while armed. After Arm(2, false) two allocations pass, taking
// remaining from 2 to 0, and the third fails.
bool ShouldFail() {
  if (!armed.load(std::memory_order_relaxed)) return false;
  if (keep_failing.load(std::memory_order_relaxed) && failed.load(std::memory_order_relaxed)) return true;
  if (remaining.load(std::memory_order_relaxed) > 0) {
    remaining.fetch_sub(1, std::memory_order_relaxed);
    return false;
  }
  failed.store(true, std::memory_order_relaxed);
  // A one-time failure disarms itself here, so later allocations succeed; failed stays set for
  // Disarm to report.
  if (!keep_failing.load(std::memory_order_relaxed)) armed.store(false, std::memory_order_relaxed);
  return true;
}

void* Allocate(std::size_t size, std::size_t alignment) {
  if (ShouldFail()) return nullptr;
  // malloc(0) may return null, which AllocateOrThrow would take for a failure.
  if (size == 0) size = 1;
  // The operators without an alignment pass 0 and so take this branch.
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at alignment 32
  // become 64.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return std::aligned_alloc(alignment, rounded);
}

// Throws at once on null, with no call to an installed new handler.
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* const memory = Allocate(size, alignment);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

void Arm(std::size_t index, bool persistent) {
  failed = false;
  keep_failing = persistent;
  remaining = index;
  armed = true;
}

bool Disarm() {
  armed = false;
  // Reading also clears the flag, so a second call without a new failure answers false.
  return failed.exchange(false);
}

}  // namespace failing_allocations

using failing_allocations::Allocate;
using failing_allocations::AllocateOrThrow;

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
// The nothrow forms call Allocate directly, since an exception leaving a noexcept function would
// end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
// free accepts memory from both malloc and aligned_alloc, so every form of delete can ignore size
// and alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
