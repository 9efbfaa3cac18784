// The Windows test hosts' checks: each failed one is printed with its line and counted; a host
// returns the count as its exit code.
#pragma once

#include <cstdio>

namespace winhost {

inline int failures = 0;

inline bool Check(bool ok, const char* what, const char* file, int line) {
  if (!ok) {
    std::fprintf(stderr, "%s:%d: failed: %s\n", file, line, what);
    ++failures;
  }
  return ok;
}

}  // namespace winhost

#define CHECK(condition) ::winhost::Check((condition), #condition, __FILE__, __LINE__)
