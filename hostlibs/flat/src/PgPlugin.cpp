// The entries of the server plugin, libzqwflat_pg.so: the only names it exports. The host
// libraries find them with dlsym (zqwutil/ServerPlugin.h); no exception leaves them.
#include <memory>
#include <string>

#include "PgConnection.h"
#include "PgFamilyStore.h"
#include "PgSchema.h"
#include "PgSecurityStore.h"
#include "ServerStoreEntry.h"
#include "zqwflat_pg_export.h"
#include "zqwutil/SecurityStore.h"

namespace {

zqwflat::StoreResult OpenFamilyStore(const std::string& uri, std::unique_ptr<zqwflat::StoreBackend>* store) {
  try {
    // A separate pointer of the concrete type is needed because Open cannot fill a unique_ptr to
    // the base class. The caller's *store changes only on success.
    std::unique_ptr<zqwflat::PgFamilyStore> opened;
    if (zqwflat::StoreResult result = zqwflat::PgFamilyStore::Open(uri, &opened); !result.ok()) return result;
    *store = std::move(opened);
    return zqwflat::StoreResult::Ok();
  } catch (...) {
    // Whatever was thrown, the caller gets this one message; building a more exact one could
    // itself need memory.
    return zqwflat::StoreResult::Failed("out of memory connecting to the family store server");
  }
}

zqwflat::StoreResult CreateServerStore(const std::string& uri) {
  try {
    // A connection of its own, closed on return, because the tables that opening a store checks
    // for may not exist yet.
    std::unique_ptr<zqwflat::PgConnection> connection;
    if (zqwflat::StoreResult opened = zqwflat::PgConnection::Open(uri, &connection); !opened.ok()) return opened;
    return zqwflat::CreateServerSchema(*connection);
  } catch (...) {
    return zqwflat::StoreResult::Failed("out of memory setting up the family store server");
  }
}

zqwutil::Result OpenSecurityStore(const std::string& uri, std::unique_ptr<zqwutil::SecurityStore>* store) {
  try {
    return zqwflat::PgSecurityStore::Open(uri, store);
  } catch (...) {
    return zqwutil::Result::Fail("out of memory connecting to the family store server");
  }
}

}  // namespace

extern "C" {
// A const object has internal linkage in C++ unless it is declared extern first; without these
// declarations dlsym would not find the definitions below.
ZQWFLAT_PG_API extern const char zqw_server_plugin_version[];
ZQWFLAT_PG_API extern const zqwflat::ServerStoreEntry zqw_server_store_entry;
ZQWFLAT_PG_API extern const zqwutil::ServerSecurityEntry zqw_server_security_entry;

// An array, not a pointer, so the address dlsym returns is the text itself.
const char zqw_server_plugin_version[] = ZQW_VERSION_TEXT;
// Filled by position, so the order must match the struct's members.
const zqwflat::ServerStoreEntry zqw_server_store_entry = {&OpenFamilyStore, &CreateServerStore};
const zqwutil::ServerSecurityEntry zqw_server_security_entry = {&OpenSecurityStore};
}
