/*
 * Formats the current local time into a caller's buffer or a string and gives the local year; a
 * failure yields empty text or 1900.
 */
#include "zqwutil/LocalTime.h"

#include <ctime>

#include "Portable.h"

namespace zqwutil {

namespace {

bool LocalNow(std::tm& local) {
  const std::time_t now = std::time(nullptr);
  return portable::LocalTime(now, &local);
}

}  // namespace

std::size_t FormatLocalTime(const char* format, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  out[0] = '\0';
  std::tm local{};
  if (format == nullptr || !LocalNow(local)) return 0;
  const std::size_t length = std::strftime(out, size, format, &local);
  // strftime returns 0 when the result does not fit and leaves the buffer's contents unspecified,
  // so the text is emptied again.
  if (length == 0) out[0] = '\0';
  return length;
}

std::string LocalTimeText(const char* format) {
  char text[64];
  const std::size_t length = FormatLocalTime(format, text, sizeof text);
  return std::string(text, length);
}

int LocalYear() {
  std::tm local{};
  return LocalNow(local) ? local.tm_year + 1900 : 1900;
}

}  // namespace zqwutil
