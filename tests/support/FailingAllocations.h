// Allocation failure on demand, for the out-of-memory paths. A program that links
// FailingAllocations.cpp replaces the global operator new and delete: while a failure is
// armed, the chosen allocation (counted from the arming) throws std::bad_alloc (the nothrow
// forms answer null), and with `persistent` every one after it does too. Only operator new is
// counted; malloc (which SQLite and pugixml use) is left alone.
#pragma once

#include <cstddef>

namespace failing_allocations {

// Makes allocation number `index` (0 is the next one) fail, and every later one when
// `persistent`.
void Arm(std::size_t index, bool persistent);
// Stops failing; answers whether an allocation failed since Arm.
bool Disarm();

// Arms for the life of the object.
class Scope {
 public:
  Scope(std::size_t index, bool persistent) { Arm(index, persistent); }
  ~Scope() { Disarm(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

}  // namespace failing_allocations
