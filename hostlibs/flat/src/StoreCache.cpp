#include "StoreCache.h"

#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "FamilyStore.h"
#include "ServerLocation.h"
#include "ServerStoreEntry.h"
#include "host/zqwUtil.h"
#include "zqwflat/StoreLocation.h"
#include "zqwutil/PrivateFiles.h"

namespace zqwflat {
namespace {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

bool IdentityOf(const std::string& path, FileIdentity* identity) {
#ifdef _WIN32
  // st_ino is always 0 there: the volume's serial number and the file's index tell files apart.
  const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(file, &information) != 0;
  ::CloseHandle(file);
  if (!known) return false;
  identity->device = information.dwVolumeSerialNumber;
  identity->inode = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  return true;
#else
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  identity->device = status.st_dev;
  identity->inode = status.st_ino;
  return true;
#endif
}

struct Cached {
  std::mutex mutex;
  std::shared_ptr<StoreBackend> store;
  std::string location;  // the SQLite file's path or the server's URI
  bool on_server = false;
  FileIdentity identity;  // of the SQLite file
  pid_t process = 0;      // that opened the store
};

Cached& Cache() {
  static Cached cached;
  return cached;
}

// Keeps a newly opened store in the cache and hands it out.
StoreResult Keep(Cached& cached, std::shared_ptr<StoreBackend> opened, const std::string& location, bool on_server,
                 FileIdentity identity, std::shared_ptr<StoreBackend>* store) {
  // Handles still open on the previous store keep it alive; the cache lets it go.
  cached.store = std::move(opened);
  cached.location = location;
  cached.on_server = on_server;
  cached.identity = identity;
  cached.process = getpid();
  *store = cached.store;
  return StoreResult::Ok();
}

StoreResult AcquireServerStore(Cached& cached, const std::string& uri, std::shared_ptr<StoreBackend>* store) {
  if (cached.store != nullptr && cached.on_server && cached.location == uri) {
    *store = cached.store;
    return StoreResult::Ok();
  }
  std::string error;
  const ServerStoreEntry* server = LoadServerStoreEntry(&error);
  if (server == nullptr) return StoreResult::Failed(error);
  std::unique_ptr<StoreBackend> opened;
  if (StoreResult result = server->open_family_store(uri, &opened); !result.ok()) return result;
  return Keep(cached, std::move(opened), uri, true, {}, store);
}

StoreResult AcquireFileStore(Cached& cached, const std::string& setting, std::shared_ptr<StoreBackend>* store) {
  char folder[260] = {};
  std::string path = setting;
  if (path.empty()) {
    GetLongDataPath(0, folder, sizeof folder);
    if (folder[0] == '\0') return StoreResult::Failed("no data folder: its path is empty or longer than 259 bytes");
    path = std::string(folder) + "family.db";
  }
  FileIdentity identity;
  if (cached.store != nullptr && !cached.on_server && cached.location == path && IdentityOf(path, &identity) &&
      identity == cached.identity) {
    *store = cached.store;
    return StoreResult::Ok();
  }
  if (folder[0] != '\0') {
    if (zqwutil::Result made = zqwutil::CreatePrivateFolder(folder); !made)
      return StoreResult::Failed("cannot create the data folder: " + made.error());
  }
  std::unique_ptr<FamilyStore> opened;
  if (StoreResult result = FamilyStore::Open(path, &opened); !result.ok()) return result;
  if (!IdentityOf(path, &identity)) return StoreResult::Failed("cannot find " + path + " after opening it");
  return Keep(cached, std::move(opened), path, false, identity, store);
}

}  // namespace

StoreResult AcquireStore(std::shared_ptr<StoreBackend>* store) {
  const std::string setting = StoreSetting();
  Cached& cached = Cache();
  std::lock_guard<std::mutex> lock(cached.mutex);
  if (cached.store != nullptr && cached.process != getpid()) {
    // A connection must not cross fork(): used here it would write without the parent's
    // locks (or on the parent's server session), and closing it could drop locks the parent
    // relies on or end its session. Leave it untouched.
    new std::shared_ptr<StoreBackend>(std::move(cached.store));
  }
  return IsServerLocation(setting) ? AcquireServerStore(cached, setting, store)
                                   : AcquireFileStore(cached, setting, store);
}

}  // namespace zqwflat
