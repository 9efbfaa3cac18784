// The host's error log: $ZQW_HOME/zqw-error.log, one timestamped line per call. Each line is
// written with a single append so lines of several processes never interleave; line breaks
// inside a text become blanks so that one call stays one line.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstring>
#include <unistd.h>

#include "host/zqwUtil.h"
#include "zqwutil/LocalTime.h"

namespace {

constexpr char kLogName[] = "zqw-error.log";
// A line of the log: the time, a blank, the text and the line break.
constexpr size_t kLongestLine = 8192;

bool append_all(int fd, const char* line, size_t size) {
  size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, line + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void LogError(const char* text, int) {
  // Reporting a failure must not fail for want of memory (it is often what is reported): the
  // line is made in room of its own, a longer text cut to it.
  char line[kLongestLine];
  size_t size = zqwutil::FormatLocalTime("%Y-%m-%d %H:%M:%S", line, sizeof line);
  line[size++] = ' ';
  for (const char* p = text ? text : ""; *p != '\0' && size < sizeof line - 1; ++p) {
    line[size++] = (*p == '\n' || *p == '\r') ? ' ' : *p;
  }
  line[size++] = '\n';

  char path[260 + sizeof kLogName];
  GetLongDataPath(0, path, 260);
  std::strncat(path, kLogName, sizeof path - std::strlen(path) - 1);
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // A log that cannot be written must not lose the message: it goes to standard error instead.
  if (fd < 0 || !append_all(fd, line, size)) std::fprintf(stderr, "zqwrev error: %.*s", static_cast<int>(size), line);
  if (fd >= 0) ::close(fd);
}
