// What the server plugin (zqwutil/ServerPlugin.h) gives the family store, under the entry
// kServerStoreEntry. Every error is one line that does not repeat the URI.
#pragma once

#include <memory>
#include <string>

#include "StoreBackend.h"
#include "StoreResult.h"
#include "zqwutil/ServerPlugin.h"

namespace zqwflat {

struct ServerStoreEntry {
  // Connects to the server the URI names and checks it holds the store's tables (PgFamilyStore::Open).
  StoreResult (*open_family_store)(const std::string& uri, std::unique_ptr<StoreBackend>* store);
  // Creates the store's tables there, or checks those already there (CreateServerSchema).
  StoreResult (*create_server_store)(const std::string& uri);
};
inline constexpr const char* kServerStoreEntry = "zqw_server_store_entry";

// The plugin's entry, the plugin loaded first if needed; null with a one-line *error when it
// cannot be had.
inline const ServerStoreEntry* LoadServerStoreEntry(std::string* error) {
  return static_cast<const ServerStoreEntry*>(zqwutil::ServerPluginEntry(kServerStoreEntry, error));
}

}  // namespace zqwflat
