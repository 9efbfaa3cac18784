// The user-management side of the security file: creating it, adding users, checking
// passwords and the master password. Read by cSecFile and bHasSecurityAccess.
#include "zqwutil/SecurityUsers.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#endif

#include "PasswordHash.h"
#include "SecFileLayout.h"
#include "Sqlite.h"
#include "host/zqwUtil.h"

namespace zqwutil {
namespace {

using detail::Database;
using detail::OpenMode;
using detail::Statement;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users(code TEXT PRIMARY KEY, name TEXT, rights INTEGER, salt BLOB, pw_hash BLOB);"
    "CREATE TABLE IF NOT EXISTS header(id INTEGER PRIMARY KEY CHECK (id = 1), master_salt BLOB, master_digest BLOB);";

std::string describe(const std::string& what, const std::string& error) { return what + ": " + error; }

bool valid_code(const std::string& code) {
  return !code.empty() && code.size() <= kMaxUserCodeLength && code.find('\0') == std::string::npos;
}

// Opens an existing security file for writing; never creates one.
Database open_existing(const std::string& folder, std::string& error) {
  const std::string path = SecurityFilePath(folder);
  if (::access(path.c_str(), F_OK) != 0) {
    error = path + ": no security file";
    return nullptr;
  }
  return detail::OpenDatabase(path, OpenMode::ReadWriteCreate, error);
}

// The password record of a user, as stored: an empty pw_hash (zero bytes or NULL) is a user
// without a password, a 16-byte salt with a 32-byte digest a password; anything else is a
// damaged record. Derives nothing: a digest read here may still be one of the empty password
// (see UserPasswordState).
PasswordState read_password(const std::string& folder, const std::string& code, detail::Salt* salt,
                            detail::Digest* digest) {
  if (!valid_code(code)) return PasswordState::kUnknownUser;
  std::string error;
  Database db = detail::OpenDatabase(SecurityFilePath(folder), OpenMode::ReadOnly, error);
  if (!db) return PasswordState::kUnknownUser;
  Statement query = detail::Prepare(db.get(), "SELECT salt, pw_hash FROM users WHERE code = ?1", error);
  if (!query || !detail::BindText(query.get(), 1, code) || sqlite3_step(query.get()) != SQLITE_ROW)
    return PasswordState::kUnknownUser;
  const int digest_bytes = sqlite3_column_bytes(query.get(), 1);
  if (digest_bytes == 0) return PasswordState::kNone;
  if (sqlite3_column_bytes(query.get(), 0) != static_cast<int>(detail::kSaltBytes) ||
      digest_bytes != static_cast<int>(detail::kDigestBytes))
    return PasswordState::kDamaged;
  std::memcpy(salt->data(), sqlite3_column_blob(query.get(), 0), salt->size());
  std::memcpy(digest->data(), sqlite3_column_blob(query.get(), 1), digest->size());
  return PasswordState::kSet;
}

}  // namespace

std::string SecurityFilePath(const std::string& folder) {
  if (folder.empty()) return kSecurityFileName;
  return folder.back() == '/' ? folder + kSecurityFileName : folder + "/" + kSecurityFileName;
}

Result CreateSecurityFile(const std::string& folder) {
  std::string error;
  Database db = detail::OpenDatabase(SecurityFilePath(folder), OpenMode::ReadWriteCreate, error);
  if (!db) return Result::Fail(describe("cannot create the security file", error));
  if (!detail::Execute(db.get(), kSchema, error)) return Result::Fail(describe("cannot create the security file", error));
  return Result::Ok();
}

Result AddUser(const std::string& folder, const std::string& code, const std::string& name, unsigned rights,
               const std::string& password) {
  if (!valid_code(code))
    return Result::Fail("a user code has 1 to " + std::to_string(kMaxUserCodeLength) + " characters: '" + code + "'");
  std::string error;
  Database db = open_existing(folder, error);
  if (!db) return Result::Fail(describe("cannot add user " + code, error));

  // A user without a password gets no digest at all, so that telling them needs none.
  const detail::Salt salt = detail::NewSalt();
  detail::Digest digest{};
  const bool has_password = !password.empty();
  if (has_password && !detail::DerivePasswordDigest(password, salt, digest))
    return Result::Fail("cannot hash the password (out of memory)");

  Statement insert = detail::Prepare(
      db.get(), "INSERT INTO users(code, name, rights, salt, pw_hash) VALUES (?1, ?2, ?3, ?4, ?5)", error);
  if (!insert) return Result::Fail(describe("cannot add user " + code, error));
  detail::BindText(insert.get(), 1, code);
  detail::BindText(insert.get(), 2, name);
  sqlite3_bind_int64(insert.get(), 3, static_cast<sqlite3_int64>(rights));
  detail::BindBlob(insert.get(), 4, salt.data(), has_password ? salt.size() : 0);
  detail::BindBlob(insert.get(), 5, digest.data(), has_password ? digest.size() : 0);
  const int rc = sqlite3_step(insert.get());
  if (rc == SQLITE_CONSTRAINT) return Result::Fail("user " + code + " exists already");
  if (rc != SQLITE_DONE) return Result::Fail(describe("cannot add user " + code, sqlite3_errmsg(db.get())));
  return Result::Ok();
}

std::optional<UserEntry> FindUser(const std::string& folder, const std::string& code) {
  if (!valid_code(code)) return std::nullopt;
  const std::string path = SecurityFilePath(folder);
  std::string error;
  Database db = detail::OpenDatabase(path, OpenMode::ReadOnly, error);
  if (!db) return std::nullopt;
  Statement query = detail::Prepare(db.get(), "SELECT name, rights FROM users WHERE code = ?1", error);
  if (!query || !detail::BindText(query.get(), 1, code) || sqlite3_step(query.get()) != SQLITE_ROW) return std::nullopt;
  UserEntry entry;
  entry.code = code;
  if (const unsigned char* name = sqlite3_column_text(query.get(), 0))
    entry.name.assign(reinterpret_cast<const char*>(name), static_cast<size_t>(sqlite3_column_bytes(query.get(), 0)));
  entry.rights = static_cast<unsigned>(sqlite3_column_int64(query.get(), 1));
  return entry;
}

bool VerifyPassword(const std::string& folder, const std::string& code, const std::string& password) {
  // The empty password is no password: never one a user has.
  if (password.empty()) return false;
  detail::Salt salt{};
  detail::Digest digest{};
  return read_password(folder, code, &salt, &digest) == PasswordState::kSet &&
         detail::PasswordMatches(password, salt, digest);
}

PasswordState UserPasswordState(const std::string& folder, const std::string& code) {
  detail::Salt salt{};
  detail::Digest digest{};
  const PasswordState state = read_password(folder, code, &salt, &digest);
  // A digest of the empty password is what users without one were given by earlier versions:
  // still no password. Telling it costs one digest; the record stays as it is, since reading
  // never writes.
  if (state == PasswordState::kSet && detail::PasswordMatches("", salt, digest)) return PasswordState::kNone;
  return state;
}

bool UserHasPassword(const std::string& folder, const std::string& code) {
  const PasswordState state = UserPasswordState(folder, code);
  return state == PasswordState::kSet || state == PasswordState::kDamaged;
}

Result SetMasterPassword(const std::string& folder, const std::string& password) {
  std::string error;
  Database db = open_existing(folder, error);
  if (!db) return Result::Fail(describe("cannot set the master password", error));
  const detail::Salt salt = detail::NewSalt();
  detail::Digest digest{};
  if (!detail::DerivePasswordDigest(password, salt, digest)) return Result::Fail("cannot hash the password (out of memory)");
  Statement upsert = detail::Prepare(
      db.get(),
      "INSERT INTO header(id, master_salt, master_digest) VALUES (1, ?1, ?2) "
      "ON CONFLICT(id) DO UPDATE SET master_salt = excluded.master_salt, master_digest = excluded.master_digest",
      error);
  if (!upsert) return Result::Fail(describe("cannot set the master password", error));
  detail::BindBlob(upsert.get(), 1, salt.data(), salt.size());
  detail::BindBlob(upsert.get(), 2, digest.data(), digest.size());
  if (sqlite3_step(upsert.get()) != SQLITE_DONE)
    return Result::Fail(describe("cannot set the master password", sqlite3_errmsg(db.get())));
  return Result::Ok();
}

bool VerifyMasterPassword(const cSecFile& record, const std::string& password) {
  namespace layout = detail::secfile;
  if (record.m_record[layout::kHasMaster] != 1) return false;
  detail::Salt salt{};
  detail::Digest digest{};
  std::memcpy(salt.data(), record.m_record + layout::kMasterSalt, salt.size());
  std::memcpy(digest.data(), record.m_record + layout::kMasterDigest, digest.size());
  return detail::PasswordMatches(password, salt, digest);
}

std::string CurrentUserCode() {
  if (const char* user = std::getenv("ZQW_USER"); user != nullptr && *user != '\0') return user;
#ifdef _WIN32
  char name[257];
  DWORD size = sizeof name;
  if (::GetUserNameA(name, &size) && name[0] != '\0') return name;
  return {};
#else
  if (const char* login = ::getlogin(); login != nullptr && *login != '\0') return login;
  // Without a controlling terminal getlogin fails; the account of the process names the user.
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_name)
    return found->pw_name;
  return {};
#endif
}

}  // namespace zqwutil
