/*
 * Opens, measures and closes files through C runtime descriptors on Windows and POSIX calls
 * elsewhere, so callers handle one int either way. The caller owns an opened descriptor until
 * CloseFile, which ignores the -1 of a failed open.
 */
#include "dialogs/ReadOnlyFile.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zqwrev::detail {

int OpenReadOnlyShared(const char* name) {
  if (name == nullptr) return -1;
#if defined(_WIN32)
  int descriptor = -1;
  if (_sopen_s(&descriptor, name, _O_RDONLY | _O_BINARY | _O_RANDOM, _SH_DENYNO, _S_IREAD) != 0) return -1;
  return descriptor;
#else
  const int descriptor = ::open(name, O_RDONLY | O_CLOEXEC);
  // Offset 0 with length 0 covers the whole file; a refused hint costs only speed, so its result
  // is dropped.
  if (descriptor >= 0) (void)::posix_fadvise(descriptor, 0, 0, POSIX_FADV_RANDOM);
  return descriptor;
#endif
}

bool FileSize(int descriptor, unsigned long long& size) {
#if defined(_WIN32)
  struct _stat64 status;
  if (_fstat64(descriptor, &status) != 0 || status.st_size < 0) return false;
#else
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || status.st_size < 0) return false;
#endif
  // Negative sizes were rejected above, so the cast cannot wrap.
  size = static_cast<unsigned long long>(status.st_size);
  return true;
}

void CloseFile(int descriptor) {
  if (descriptor < 0) return;
#if defined(_WIN32)
  _close(descriptor);
#else
  ::close(descriptor);
#endif
}

}  // namespace zqwrev::detail
