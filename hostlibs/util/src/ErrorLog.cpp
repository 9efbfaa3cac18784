// The host's error log: $ZQW_HOME/zqw-error.log, one timestamped line per call. Each line is
// written with a single append so lines of several processes never interleave; line breaks
// inside a text become blanks so that one call stays one line.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "host/zqwUtil.h"
#include "zqwutil/LocalTime.h"

namespace {

std::string timestamp() { return zqwutil::LocalTimeText("%Y-%m-%d %H:%M:%S"); }

bool append_all(int fd, const std::string& line) {
  size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void LogError(const char* text, int) {
  std::string line = timestamp();
  line += ' ';
  for (const char* p = text ? text : ""; *p != '\0'; ++p) line += (*p == '\n' || *p == '\r') ? ' ' : *p;
  line += '\n';

  char folder[260];
  GetLongDataPath(0, folder, sizeof folder);
  const std::string path = std::string(folder) + "zqw-error.log";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // A log that cannot be written must not lose the message: it goes to standard error instead.
  if (fd < 0 || !append_all(fd, line)) std::fprintf(stderr, "zqwrev error: %s", line.c_str());
  if (fd >= 0) ::close(fd);
}
