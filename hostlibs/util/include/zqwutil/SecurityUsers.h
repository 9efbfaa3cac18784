// Managing the users of a security file.
//
// The security file is the SQLite database `security.db` in a data folder. Its table
//   users(code TEXT PRIMARY KEY, name TEXT, rights INTEGER, salt BLOB, pw_hash BLOB)
// has fixed names so that outside tools can manage users. `rights` is a bit mask: right 1024
// is the bit of value 1024. A password is never stored: `salt` holds 16 random bytes and
// `pw_hash` the 32-byte Argon2id (version 1.3) digest of the password with that salt, made with
// the parameters PasswordHashParametersInUse() gives (libsodium's interactive limits: 2 passes,
// 64 MiB, one lane), so any Argon2 implementation can check a password. A user without a
// password has an empty `pw_hash` (zero bytes, or NULL) and an empty `salt`. The table
//   header(id INTEGER PRIMARY KEY CHECK (id = 1), master_salt BLOB, master_digest BLOB)
// holds the master password the same way; a security file without it has no master password.
//
// Where they are kept (SecurityStore.h): when the store setting ZQW_STORE names a PostgreSQL
// server, the same tables on that server (`users`, and `security_header` for the master
// password), for every workstation of the office, whatever folder the functions below are
// given; otherwise the security file of the folder they are given. Which folder:
// - bHasSecurityAccess asks the security file of the host's own data folder,
//   $ZQW_HOME/security.db. When that file does not exist (and the store is no server), the
//   single local user holds every right; otherwise an unknown user (or security data that
//   cannot be read) holds none.
// - cSecFile::Init opens the security file of the folder it is given (the path text of the
//   host setup record), which `zqwrev init` makes the same data folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "zqwutil/Result.h"
#include "zqwutil_export.h"

class cSecFile;

namespace zqwutil {

// User codes are short texts: 1 to 5 characters.
inline constexpr std::size_t kMaxUserCodeLength = 5;
inline constexpr const char* kSecurityFileName = "security.db";

// The Argon2id parameters of every stored digest (libsodium's "interactive" limits).
struct PasswordHashParameters {
  unsigned long long passes;
  std::size_t memory_bytes;
  std::size_t salt_bytes;
  std::size_t digest_bytes;
};
ZQWUTIL_API PasswordHashParameters PasswordHashParametersInUse();

struct UserEntry {
  std::string code;
  std::string name;
  unsigned rights = 0;
};

// The security file of `folder`: folder + "/security.db".
ZQWUTIL_API std::string SecurityFilePath(const std::string& folder);

// Whether the users are kept on the store's server rather than in a security file.
ZQWUTIL_API bool SecurityKeptOnServer();

// True when no security data applies, so the single local user holds every right: the store
// is no server and `folder` has no security file.
ZQWUTIL_API bool SecurityAdmitsEveryone(const std::string& folder);

// How messages name where the users of `folder` are kept: the security file's path, or the
// server ("the family store server HOST:PORT, database NAME").
ZQWUTIL_API std::string SecurityStoreName(const std::string& folder);

// Creates the security file of `folder` with its tables; an existing file keeps its users. On
// a server, whose tables `zqwrev init --store URI` makes, it only checks they can be reached.
ZQWUTIL_API Result CreateSecurityFile(const std::string& folder);

// Adds a user. Refuses an empty code or one longer than kMaxUserCodeLength, a code already
// present, and a missing security file (create it first). An empty password is none: the
// record then holds no digest.
ZQWUTIL_API Result AddUser(const std::string& folder, const std::string& code, const std::string& name, unsigned rights,
                           const std::string& password);

// True when the user exists and `password` is theirs. False for an unknown user, a user with
// no password set, a damaged password record, an empty `password`, or a missing or unreadable
// file.
ZQWUTIL_API bool VerifyPassword(const std::string& folder, const std::string& code, const std::string& password);

enum class PasswordState {
  kUnknownUser,  // no such user, or the security data cannot be read
  kNone,         // the user has no password
  kSet,          // the user has a password
  kDamaged,      // the record is neither: no password can match it
};
// What the user's record says of a password. Deriving no digest, except for a record made by
// an earlier version for a user without a password (a digest of the empty password), which
// costs one.
ZQWUTIL_API PasswordState UserPasswordState(const std::string& folder, const std::string& code);

// True when a password must be given for the user: one is set, or the record is damaged (and
// no password will match). False for a user without one, an unknown user or a missing or
// unreadable file.
ZQWUTIL_API bool UserHasPassword(const std::string& folder, const std::string& code);

// The user's entry; empty when the user or the file is missing or unreadable.
ZQWUTIL_API std::optional<UserEntry> FindUser(const std::string& folder, const std::string& code);

// What a login asks of the security data, read in one visit: whether it can be read at all
// (as CheckSecurityFileReadable, whose words its failure has), the user's entry, and the
// state of the user's password (as UserPasswordState; kUnknownUser without the entry).
struct LoginRecord {
  Result readable = Result::Ok();
  std::optional<UserEntry> user;
  PasswordState password = PasswordState::kUnknownUser;
};
ZQWUTIL_API LoginRecord ReadLoginRecord(const std::string& folder, const std::string& code);

// Stores a digest of the master password in the security file's header; the next
// cSecFile::ReadFileHead puts it into the record's 32-byte master-password field.
ZQWUTIL_API Result SetMasterPassword(const std::string& folder, const std::string& password);

// True when the record (after ReadFileHead, or a copy of such a record) holds a master
// password and `password` is it.
ZQWUTIL_API bool VerifyMasterPassword(const cSecFile& record, const std::string& password);

// The current user's code: $ZQW_USER when set and not empty, else the login name; empty when
// neither can be had.
ZQWUTIL_API std::string CurrentUserCode();

}  // namespace zqwutil
