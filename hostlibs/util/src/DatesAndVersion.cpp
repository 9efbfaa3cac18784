// Dates and the version text the host prints in its reports.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/zqwUtil.h"

#ifndef ZQW_VERSION_TEXT
#define ZQW_VERSION_TEXT "0.0.0"
#endif

namespace {

std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

int GetProgramYear(int year_setting, int) {
  if (year_setting >= 1990 && year_setting <= 2099) return year_setting;
  return local_now().tm_year + 1900;
}

const char* szCurrentDateZQ() {
  thread_local char date[16];
  const std::tm local = local_now();
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

// The version is the program's own; major and minor select nothing in this host. The long
// form names the program, the short one is the number alone. 64 bytes always suffice.
char* GetZQVersion(int, int, char* buffer, bool long_form) {
  if (buffer == nullptr) return buffer;
  std::snprintf(buffer, 64, "%s%s", long_form ? "zqwrev " : "", ZQW_VERSION_TEXT);
  return buffer;
}
