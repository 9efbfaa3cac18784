// What this process has written to the host's error log, so that a host can tell a person
// what went wrong in the line it prints, not only "see the error log".
#pragma once

#include "zqwutil_export.h"

#include <string>
#include <vector>

namespace zqwutil {

struct LoggedErrors {
  unsigned long count = 0;      // lines logged by this process so far
  std::string last;             // the text of the last one, without its time stamp
  bool last_unwritten = false;  // the log file could not take it (it went to standard error)
  std::string unwritten_why;    // then: why not
};

ZQWUTIL_API LoggedErrors ErrorsLoggedSoFar();

// Lines the log file could not take go to standard error at once (the default), or, with
// false, are held for TakeUnwrittenLines: a host that says the cause in its own line then
// prints one line, not two.
ZQWUTIL_API void SetUnwrittenLinesToStandardError(bool at_once);
// The held lines (time stamp and all), in order; they are no longer held afterwards.
ZQWUTIL_API std::vector<std::string> TakeUnwrittenLines();

}  // namespace zqwutil
