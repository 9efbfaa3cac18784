/*
 * Reads the store setting from the environment, an unset variable counting as empty, and
 * recognises PostgreSQL URLs by their scheme.
 */
#include "zqwutil/StoreSetting.h"

#include <cstdlib>

namespace zqwutil {

std::string StoreSetting() {
  const char* setting = std::getenv("ZQW_STORE");
  return setting != nullptr ? setting : "";
}

bool IsServerStoreSetting(const std::string& setting) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  return setting.rfind("postgresql://", 0) == 0 || setting.rfind("postgres://", 0) == 0;
}

}  // namespace zqwutil
