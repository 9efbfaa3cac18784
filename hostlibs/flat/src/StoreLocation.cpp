#include "zqwflat/StoreLocation.h"

#include <cstdlib>
#include <memory>

#ifndef _WIN32
#include "PgConnection.h"
#include "PgSchema.h"
#endif
#include "ServerLocation.h"

namespace zqwflat {

std::string StoreSetting() {
  const char* setting = std::getenv("ZQW_STORE");
  return setting != nullptr ? setting : "";
}

bool IsServerLocation(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

bool IsServerStore(const std::string& setting) { return IsServerLocation(setting); }

zqwutil::Result CreateServerStore(const std::string& uri) {
#ifdef _WIN32
  // The Windows build has no PostgreSQL client library.
  (void)uri;
  return zqwutil::Result::Fail("this build has no PostgreSQL client: the family store must be a file");
#else
  try {
    std::unique_ptr<PgConnection> connection;
    if (StoreResult opened = PgConnection::Open(uri, &connection); !opened.ok())
      return zqwutil::Result::Fail(opened.error());
    if (StoreResult made = CreateServerSchema(*connection); !made.ok()) return zqwutil::Result::Fail(made.error());
    return zqwutil::Result::Ok();
  } catch (...) {
    return zqwutil::Result::Fail("out of memory setting up the family store server");
  }
#endif
}

}  // namespace zqwflat
