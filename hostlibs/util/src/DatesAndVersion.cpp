// Dates and the version text the host prints in its reports.
#include <cstdio>

#include "host/zqwUtil.h"
#include "zqwutil/LocalTime.h"

#ifndef ZQW_VERSION_TEXT
#define ZQW_VERSION_TEXT "0.0.0"
#endif

int GetProgramYear(int year_setting, int) {
  if (year_setting >= 1990 && year_setting <= 2099) return year_setting;
  return zqwutil::LocalYear();
}

const char* szCurrentDateZQ() {
  thread_local char date[16];
  std::snprintf(date, sizeof date, "%s", zqwutil::LocalTimeText("%Y-%m-%d").c_str());
  return date;
}

// The version is the program's own; major and minor select nothing in this host. The long
// form names the program, the short one is the number alone. 64 bytes always suffice.
char* GetZQVersion(int, int, char* buffer, bool long_form) {
  if (buffer == nullptr) return buffer;
  std::snprintf(buffer, 64, "%s%s", long_form ? "zqwrev " : "", ZQW_VERSION_TEXT);
  return buffer;
}
