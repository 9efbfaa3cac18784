/*
 * Creates folders and empty files with the private permission modes, leaving existing ones as they
 * are.
 */
#include "zqwutil/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "Portable.h"

namespace zqwutil {

Result CreatePrivateFolder(const std::string& path) {
  if (path.empty()) return Result::Fail("no folder given");
  // Each prefix ending before a separator, then the whole path.
  for (std::size_t at = path.find_first_of(portable::kPathSeparators, 1);;
       at = path.find_first_of(portable::kPathSeparators, at + 1)) {
    // "a/b/c" gives a, a/b and a/b/c in turn; the search starts at 1 so that a leading separator
    // does not yield an empty prefix.
    const std::string prefix = at == std::string::npos ? path : path.substr(0, at);
    if (!prefix.empty() && !portable::IsDrive(prefix) &&
        portable::MakeFolder(prefix.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
      return Result::Fail(prefix + ": " + std::strerror(errno));
    if (at == std::string::npos) break;
  }
  // EEXIST above is also what a plain file of that name gives, so the type is checked.
  struct stat status {};
  if (::stat(portable::StatPath(path).c_str(), &status) != 0) return Result::Fail(path + ": " + std::strerror(errno));
  if (!S_ISDIR(status.st_mode)) return Result::Fail(path + ": not a folder");
  return Result::Ok();
}

Result EnsurePrivateFile(const std::string& path) {
  // O_EXCL makes the existence test and the creation one step, so two processes cannot both create
  // the file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | portable::kOpenFlags, kPrivateFileMode);
  if (fd >= 0) {
    ::close(fd);
    return Result::Ok();
  }
  if (errno == EEXIST) return Result::Ok();
  return Result::Fail(path + ": " + std::strerror(errno));
}

}  // namespace zqwutil
