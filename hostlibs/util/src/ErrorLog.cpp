// The host's error log: $ZQW_HOME/zqw-error.log, one timestamped line per call. Each line is
// written with a single append so lines of several processes never interleave; line breaks
// inside a text become blanks so that one call stays one line.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Portable.h"

#include "host/zqwUtil.h"
#include "zqwutil/ErrorLogWatch.h"
#include "zqwutil/LocalTime.h"
#include "zqwutil/PrivateFiles.h"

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

struct Watch {
  std::mutex mutex;
  zqwutil::LoggedErrors logged;
  bool to_stderr_at_once = true;
  std::vector<std::string> unwritten;
};

Watch& watch() {
  static Watch instance;
  return instance;
}

}  // namespace

void LogError(const char* text, int) {
  // Reporting a failure must not fail for want of memory (it is often what is reported): the
  // line is made and written in room of its own, a longer text cut to it.
  char line[kLongestLine];
  size_t size = zqwutil::FormatLocalTime("%Y-%m-%d %H:%M:%S", line, sizeof line);
  line[size++] = ' ';
  const size_t message_start = size;
  for (const char* p = text ? text : ""; *p != '\0' && size < sizeof line - 1; ++p)
    line[size++] = (*p == '\n' || *p == '\r') ? ' ' : *p;
  const size_t message_end = size;
  line[size++] = '\n';

  char path[260 + sizeof kLogName];
  GetLongDataPath(0, path, 260);
  char why[sizeof path + 128];
  const char* unwritten_why = nullptr;
  if (path[0] == '\0') {
    unwritten_why = "the data folder's path is too long";
  } else {
    std::strncat(path, kLogName, sizeof path - std::strlen(path) - 1);
    const int fd =
        ::open(path, O_WRONLY | O_CREAT | O_APPEND | zqwutil::portable::kOpenFlags, zqwutil::kPrivateFileMode);
    if (fd < 0 || !append_all(fd, line, size)) {
      std::snprintf(why, sizeof why, "%s: %s", path, std::strerror(errno));
      unwritten_why = why;
    }
    if (fd >= 0) ::close(fd);
  }
  Watch& w = watch();
  std::lock_guard<std::mutex> lock(w.mutex);
  ++w.logged.count;
  // A log that cannot be written must not lose the message: it goes to standard error instead
  // (or is kept for the command to say, when it asked for that).
  bool said = false;
  try {
    if (unwritten_why != nullptr && !w.to_stderr_at_once) {
      w.unwritten.emplace_back(line, size);
      said = true;
    }
    w.logged.last.assign(line + message_start, message_end - message_start);
    w.logged.last_unwritten = unwritten_why != nullptr;
    w.logged.unwritten_why = unwritten_why != nullptr ? unwritten_why : "";
  } catch (...) {
    // Out of memory: the line itself was written above, or goes to standard error below.
  }
  if (unwritten_why != nullptr && !said) std::fprintf(stderr, "zqwrev error: %.*s", static_cast<int>(size), line);
}

namespace zqwutil {

LoggedErrors ErrorsLoggedSoFar() {
  Watch& w = watch();
  std::lock_guard<std::mutex> lock(w.mutex);
  return w.logged;
}

void SetUnwrittenLinesToStandardError(bool at_once) {
  Watch& w = watch();
  std::lock_guard<std::mutex> lock(w.mutex);
  w.to_stderr_at_once = at_once;
}

std::vector<std::string> TakeUnwrittenLines() {
  Watch& w = watch();
  std::lock_guard<std::mutex> lock(w.mutex);
  return std::exchange(w.unwritten, {});
}

}  // namespace zqwutil
