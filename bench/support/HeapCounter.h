// Counts the heap bytes in use, for the peak of a load. Every operator new of the process
// and every allocation pugixml makes (through its memory hooks) passes through here.
#pragma once

#include <cstddef>

namespace heap_counter {

void InstallPugixmlHooks();
// Starts a measurement: the peak is reset to the bytes now in use. Count only objects made
// and freed between StartPeak and StopCounting.
void StartPeak();
void StopCounting();
// Bytes above the start reached at most since StartPeak, and bytes in use above it now.
std::size_t PeakSinceStart();
std::size_t InUseSinceStart();

}  // namespace heap_counter
