/*
 * Picks the store by the setting in effect at each call: a server setting leads to one connection
 * kept for the process, anything else to a newly opened file of the folder. The kept connection,
 * its uri and its process id are guarded by one mutex.
 */
#include "SecurityStoreChoice.h"

#include <unistd.h>

#include <mutex>

#include "zqwutil/ServerPlugin.h"
#include "zqwutil/StoreSetting.h"

namespace zqwutil::detail {
namespace {

struct CachedServerStore {
  std::mutex mutex;
  std::shared_ptr<SecurityStore> store;
  std::string uri;
  pid_t process = 0;  // that connected it
};

CachedServerStore& Cache() {
  static CachedServerStore cached;
  return cached;
}

Result OpenServerStore(const std::string& uri, std::shared_ptr<SecurityStore>* store) {
  CachedServerStore& cached = Cache();
  std::lock_guard<std::mutex> lock(cached.mutex);
  if (cached.store != nullptr && cached.process != ::getpid()) {
    // A connection must not cross fork(): used or closed here it would act on the parent's
    // session. Leave it untouched.
    new std::shared_ptr<SecurityStore>(std::move(cached.store));
  }
  // A changed setting brings another uri and so a new connection below; callers still holding the
  // old store keep it alive through their shared_ptr.
  if (cached.store != nullptr && cached.uri == uri) {
    *store = cached.store;
    return Result::Ok();
  }
  std::string error;
  const auto* entry = static_cast<const ServerSecurityEntry*>(ServerPluginEntry(kServerSecurityEntry, &error));
  if (entry == nullptr) return Result::Fail(error);
  std::unique_ptr<SecurityStore> opened;
  if (Result result = entry->open(uri, &opened); !result) return result;
  // Reached only after a successful open, so a failed connect is not cached and the next call
  // tries again.
  cached.store = std::move(opened);
  cached.uri = uri;
  cached.process = ::getpid();
  *store = cached.store;
  return Result::Ok();
}

}  // namespace

bool SecurityOnServer() { return IsServerStoreSetting(StoreSetting()); }

Result OpenSecurityStore(const std::string& folder, FileAccess access, std::shared_ptr<SecurityStore>* store) {
  try {
    const std::string setting = StoreSetting();
    // Here folder and access play no part; they matter only for a file.
    if (IsServerStoreSetting(setting)) return OpenServerStore(setting, store);
    std::unique_ptr<SecurityFileStore> file;
    if (Result opened = SecurityFileStore::Open(folder, access, &file); !opened) return opened;
    *store = std::move(file);
    return Result::Ok();
  } catch (...) {
    return Result::Fail("out of memory opening the security data");
  }
}

}  // namespace zqwutil::detail
