// Positioned reads and writes on an open file descriptor, as the host reads its setup file.
// pread/pwrite keep the descriptor's own offset untouched, so interleaved callers do not
// disturb each other; short transfers are continued until every byte moved or the file ends.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "host/zqwUtil.h"

long lSeekReadOrWrite(long offset, char* buffer, int size, int file_handle, int write, int) {
  if (buffer == nullptr || size < 0 || offset < 0 || file_handle < 0) return 0;
  if (size == 0) return ::fcntl(file_handle, F_GETFD) != -1 ? 1 : 0;
  size_t moved = 0;
  const size_t wanted = static_cast<size_t>(size);
  while (moved < wanted) {
    const off_t at = static_cast<off_t>(offset) + static_cast<off_t>(moved);
    const ssize_t n = write != 0 ? ::pwrite(file_handle, buffer + moved, wanted - moved, at)
                                 : ::pread(file_handle, buffer + moved, wanted - moved, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;  // an error, or the end of the file before every byte was read
    moved += static_cast<size_t>(n);
  }
  return 1;
}
