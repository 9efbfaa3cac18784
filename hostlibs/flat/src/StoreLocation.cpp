/*
 * Tells server settings from file ones and creates a server's tables through the plugin, handing
 * failures on as the host libraries' result.
 */
#include "zqwflat/StoreLocation.h"

#include "ServerLocation.h"
#include "ServerStoreEntry.h"
#include "zqwutil/StoreSetting.h"

namespace zqwflat {

std::string StoreSetting() { return zqwutil::StoreSetting(); }

bool IsServerLocation(const std::string& location) { return zqwutil::IsServerStoreSetting(location); }

bool IsServerStore(const std::string& setting) { return IsServerLocation(setting); }

zqwutil::Result CreateServerStore(const std::string& uri) {
  std::string error;
  const ServerStoreEntry* server = LoadServerStoreEntry(&error);
  if (server == nullptr) return zqwutil::Result::Fail(error);
  // Only the message is passed on; the StoreResult's kind is dropped here.
  if (StoreResult made = server->create_server_store(uri); !made.ok()) return zqwutil::Result::Fail(made.error());
  return zqwutil::Result::Ok();
}

}  // namespace zqwflat
