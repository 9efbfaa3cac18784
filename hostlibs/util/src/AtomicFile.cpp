/*
 * Fills a uniquely named sibling of the target and moves it into place only once its mode is set
 * and its bytes are flushed; on failure the sibling is removed.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Portable.h"

namespace zqwutil::detail {

Result WriteFileAtomically(const std::string& path, const std::string& bytes, unsigned mode) {
  // Same folder as the target, so the final rename stays within one file system. mkstemp
  // overwrites the six X's in place, leaving the real name here.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Result::Fail(path + ": " + std::strerror(errno));
  size_t written = 0;
  bool ok = true;
  while (ok && written < bytes.size()) {
    // A write may take fewer bytes than asked, so each pass resumes at `written`; an interrupted
    // call is simply repeated.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else written += static_cast<size_t>(n);
  }
  const int saved = errno;
  ok = ok && portable::SetMode(fd, mode) && portable::Sync(fd);
  ::close(fd);
  if (!ok || !portable::ReplaceFile(temporary, path)) {
    const std::string why = std::strerror(ok ? errno : saved);
    ::unlink(temporary.c_str());
    return Result::Fail(path + ": " + why);
  }
  return Result::Ok();
}

}  // namespace zqwutil::detail
