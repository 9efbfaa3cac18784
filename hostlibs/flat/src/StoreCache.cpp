#include "StoreCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "host/zqwUtil.h"

namespace zqwflat {
namespace {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

bool IdentityOf(const std::string& path, FileIdentity* identity) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  identity->device = status.st_dev;
  identity->inode = status.st_ino;
  return true;
}

struct Cached {
  std::mutex mutex;
  std::shared_ptr<FamilyStore> store;
  FileIdentity identity;
  pid_t process = 0;  // that opened the store
};

Cached& Cache() {
  static Cached cached;
  return cached;
}

}  // namespace

StoreResult AcquireStore(std::shared_ptr<FamilyStore>* store) {
  char folder[260] = {};
  GetLongDataPath(0, folder, sizeof folder);
  if (folder[0] == '\0') return StoreResult::Failed("no data folder");
  const std::string path = std::string(folder) + "family.db";

  Cached& cached = Cache();
  std::lock_guard<std::mutex> lock(cached.mutex);
  if (cached.store != nullptr && cached.process != getpid()) {
    // A connection must not cross fork(): used here it would write without the parent's
    // locks, and closing it could drop locks the parent relies on. Leave it untouched.
    new std::shared_ptr<FamilyStore>(std::move(cached.store));
  }
  FileIdentity identity;
  if (cached.store != nullptr && cached.store->path() == path && IdentityOf(path, &identity) &&
      identity == cached.identity) {
    *store = cached.store;
    return StoreResult::Ok();
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    return StoreResult::Failed(std::string("cannot create the data folder ") + folder + ": " + error.message());
  std::unique_ptr<FamilyStore> opened;
  if (StoreResult result = FamilyStore::Open(path, &opened); !result.ok()) return result;
  if (!IdentityOf(path, &identity)) return StoreResult::Failed("cannot find " + path + " after opening it");
  // Handles still open on the previous store keep it alive; the cache lets it go.
  cached.store = std::move(opened);
  cached.identity = identity;
  cached.process = getpid();
  *store = cached.store;
  return StoreResult::Ok();
}

}  // namespace zqwflat
