#include "zqwutil/LocalTime.h"

#include <ctime>

namespace zqwutil {

namespace {

bool LocalNow(std::tm& local) {
  const std::time_t now = std::time(nullptr);
  return localtime_r(&now, &local) != nullptr;
}

}  // namespace

std::string LocalTimeText(const char* format) {
  std::tm local{};
  if (format == nullptr || !LocalNow(local)) return {};
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

int LocalYear() {
  std::tm local{};
  return LocalNow(local) ? local.tm_year + 1900 : 1900;
}

}  // namespace zqwutil
