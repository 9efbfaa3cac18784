// Positioned reads and writes on an open file descriptor, as the host reads its setup file.
// pread/pwrite keep the descriptor's own offset untouched, so interleaved callers do not
// disturb each other; short transfers are continued until every byte moved or the file ends.
#include <cerrno>

#include "Portable.h"

#include "host/zqwUtil.h"

long lSeekReadOrWrite(long offset, char* buffer, int size, int file_handle, int write, int) {
  if (buffer == nullptr || size < 0 || offset < 0 || file_handle < 0) return 0;
  if (size == 0) return zqwutil::portable::IsOpenDescriptor(file_handle) ? 1 : 0;
  size_t moved = 0;
  const size_t wanted = static_cast<size_t>(size);
  while (moved < wanted) {
    const long long n = zqwutil::portable::TransferAt(file_handle, write != 0, buffer + moved, wanted - moved,
                                                      static_cast<long long>(offset) + static_cast<long long>(moved));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;  // an error, or the end of the file before every byte was read
    moved += static_cast<size_t>(n);
  }
  return 1;
}
