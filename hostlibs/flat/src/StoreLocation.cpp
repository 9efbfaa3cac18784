#include "zqwflat/StoreLocation.h"

#include <cstdlib>
#include <memory>

#include "PgConnection.h"
#include "PgSchema.h"

namespace zqwflat {

std::string StoreSetting() {
  const char* setting = std::getenv("ZQW_STORE");
  return setting != nullptr ? setting : "";
}

bool IsServerStore(const std::string& setting) { return IsServerLocation(setting); }

zqwutil::Result CreateServerStore(const std::string& uri) {
  try {
    std::unique_ptr<PgConnection> connection;
    if (StoreResult opened = PgConnection::Open(uri, &connection); !opened.ok())
      return zqwutil::Result::Fail(opened.error());
    if (StoreResult made = CreateServerSchema(*connection); !made.ok()) return zqwutil::Result::Fail(made.error());
    return zqwutil::Result::Ok();
  } catch (...) {
    return zqwutil::Result::Fail("out of memory setting up the family store server");
  }
}

}  // namespace zqwflat
