// Opening a host file for positioned reads: read-only, binary, with the random-access hint and
// no sharing restriction (the host and other programs may read and write it meanwhile).
// Reads go through the host's lSeekReadOrWrite.
#pragma once

namespace zqwrev::detail {

// The descriptor, or -1 when the file cannot be opened.
int OpenReadOnlyShared(const char* name);
// The size of the open file in bytes; false when it cannot be had.
bool FileSize(int descriptor, unsigned long long& size);
void CloseFile(int descriptor);

}  // namespace zqwrev::detail
