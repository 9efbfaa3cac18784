/*
 * Saves the bytes of a stored value to a new file before the value is replaced.
 * KeepValueBeforeReplacing has KeepReplacedValue write the copy, then logs where it lies. A caller
 * must replace the value only after Ok, as a failure means that no complete copy was kept.
 */
#include "zqwutil/ReplacedValues.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "Portable.h"
#include "host/zqwUtil.h"

namespace zqwutil {
namespace {

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  portable::LocalTime(now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Result KeepReplacedValue(const std::string& folder, long client_id, std::string_view bytes, std::string* kept_at) {
  // The folder is joined as it stands, so it must end with a separator. Calls for one client
  // within the same second share a stem and are told apart by the suffix: .txt, then -2.txt, up to
  // -100.txt.
  const std::string stem = folder + "zqw-replaced-client" + std::to_string(client_id) + "-" + TimeStamp();
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::string path = stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".txt";
    // A name of its own: never over an earlier kept value.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | portable::kOpenFlags, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return Result::Fail("cannot create " + path + ": " + std::strerror(errno));
    // Sync is part of success: the original may be replaced as soon as this returns Ok, so the
    // copy must have been flushed to the disk by then.
    const bool written = WriteAll(fd, bytes) && portable::Sync(fd);
    // close and unlink may change errno, so the cause is saved first.
    const int error = errno;
    ::close(fd);
    if (!written) {
      ::unlink(path.c_str());
      return Result::Fail("cannot write " + path + ": " + std::strerror(error));
    }
    *kept_at = path;
    return Result::Ok();
  }
  return Result::Fail("too many kept values named " + stem);
}

Result KeepValueBeforeReplacing(const std::string& folder, std::string_view variable, long client_id,
                                std::string_view bytes) {
  std::string kept_at;
  const Result kept = KeepReplacedValue(folder, client_id, bytes, &kept_at);
  if (!kept.ok())
    return Result::Fail("the stored value of " + std::string(variable) + " of client " + std::to_string(client_id) +
                        " is not a review document and could not be kept before being replaced: " + kept.error());
  const std::string line = "family store: the stored value of " + std::string(variable) + " of client " +
                           std::to_string(client_id) +
                           " did not begin with the review document's declaration; its bytes are kept in " + kept_at;
  LogError(line.c_str(), 0);
  return Result::Ok();
}

}  // namespace zqwutil
