// Where the users and the master password are kept, as the security functions
// (SecurityUsers.h, cSecFile, bHasSecurityAccess) see it: the security file security.db of a
// data folder (SQLite, the default), or the office's PostgreSQL server when the family store
// is there (StoreSetting.h), so that every workstation of the office sees the same users.
// Both keep the same table with the same meaning,
//   users(code, name, rights, salt, pw_hash)
// and the master password beside it. A store hands out the bytes as stored; what they mean
// (a password or none, a damaged record) is decided above it, once for both.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "zqwutil/Result.h"

namespace zqwutil {

struct StoredUser {
  std::string code;
  std::string name;
  unsigned rights = 0;
  std::string salt;     // as stored: 16 bytes, or none for a user without a password
  std::string pw_hash;  // as stored: a 32-byte digest, or none (zero bytes or NULL) for no password
};

struct StoredMaster {
  std::string salt;
  std::string digest;
};

enum class AddMode {
  kAlways,         // a new user beside the others
  kFirstUserOnly,  // only into a store that has no users yet
};
enum class AddOutcome { kAdded, kCodeTaken, kNotFirst };

enum class MasterMode {
  kReplace,         // sets or replaces it
  kUnlessOneIsSet,  // leaves one that is there
};

class SecurityStore {
 public:
  virtual ~SecurityStore() = default;

  // How messages name it: the security file's path, or "the family store server HOST:PORT,
  // database NAME".
  virtual std::string Name() const = 0;
  // The user's record; empty (and Ok) when there is no such user.
  virtual Result Find(const std::string& code, std::optional<StoredUser>* user) = 0;
  virtual Result CountUsers(long long* count) = 0;
  virtual Result Add(const StoredUser& user, AddMode mode, AddOutcome* outcome) = 0;
  // Empty (and Ok) when none is set.
  virtual Result ReadMaster(std::optional<StoredMaster>* master) = 0;
  // *written is false when kUnlessOneIsSet found one.
  virtual Result WriteMaster(const StoredMaster& master, MasterMode mode, bool* written) = 0;
};

// What the server plugin (ServerPlugin.h) gives the security functions, under the entry
// kServerSecurityEntry: a security store on the server a URI names, connected, its tables
// checked (made by CreateServerStore, `zqwrev init --store URI`). Every error is one line that
// does not repeat the URI.
struct ServerSecurityEntry {
  Result (*open)(const std::string& uri, std::unique_ptr<SecurityStore>* store);
};
inline constexpr const char* kServerSecurityEntry = "zqw_server_security_entry";

}  // namespace zqwutil
