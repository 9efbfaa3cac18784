// The host's one formatter of the local time, for the texts it stamps (the error log's lines,
// today's date, the audit log's times).
#pragma once

#include <cstddef>
#include <string>

#include "zqwutil_export.h"

namespace zqwutil {

// The current local time formatted with strftime's `format`; empty when it cannot be had or
// the text would pass 63 characters.
ZQWUTIL_API std::string LocalTimeText(const char* format);

// The same into `out` (`size` bytes, terminated), without allocating; answers the length, 0
// (and an empty text) when the time cannot be had or does not fit.
ZQWUTIL_API std::size_t FormatLocalTime(const char* format, char* out, std::size_t size);

// The current local year (for example 2026); 1900 when the local time cannot be had.
ZQWUTIL_API int LocalYear();

}  // namespace zqwutil
