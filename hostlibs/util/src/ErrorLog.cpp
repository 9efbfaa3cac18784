// The host's error log: $ZQW_HOME/zqw-error.log, one timestamped line per call. Each line is
// written with a single append so lines of several processes never interleave; line breaks
// inside a text become blanks so that one call stays one line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "host/zqwUtil.h"
#include "zqwutil/PrivateFiles.h"
#include "zqwutil/ErrorLogWatch.h"

namespace {

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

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
  std::string message;
  for (const char* p = text ? text : ""; *p != '\0'; ++p) message += (*p == '\n' || *p == '\r') ? ' ' : *p;
  const std::string line = timestamp() + ' ' + message + '\n';

  char folder[260];
  GetLongDataPath(0, folder, sizeof folder);
  const std::string path = std::string(folder) + "zqw-error.log";
  std::string unwritten_why;
  if (folder[0] == '\0') {
    unwritten_why = "the data folder's path is too long";
  } else {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, zqwutil::kPrivateFileMode);
    if (fd < 0 || !append_all(fd, line)) unwritten_why = path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
  }
  Watch& w = watch();
  std::lock_guard<std::mutex> lock(w.mutex);
  // A log that cannot be written must not lose the message: it goes to standard error instead.
  if (!unwritten_why.empty()) {
    if (w.to_stderr_at_once)
      std::fprintf(stderr, "zqwrev error: %s", line.c_str());
    else
      w.unwritten.push_back(line);
  }
  ++w.logged.count;
  w.logged.last = std::move(message);
  w.logged.last_unwritten = !unwritten_why.empty();
  w.logged.unwritten_why = std::move(unwritten_why);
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
