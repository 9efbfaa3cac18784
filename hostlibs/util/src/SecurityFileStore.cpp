/*
 * Keeps users and the master password in an SQLite file through prepared statements. Create makes
 * the tables, Open hands out a store only once the user lookup has been prepared on it, and the
 * other methods work on that one connection. Find reuses the lookup statement, while the others
 * prepare their own at each call. An absent user or master password is an Ok result with an empty
 * optional, which keeps it apart from a failed read.
 */
#include "SecurityFileStore.h"

#include <unistd.h>

#include "zqwutil/SecurityUsers.h"

namespace zqwutil::detail {
namespace {

// IF NOT EXISTS lets Create run again on an existing file without touching its rows. The CHECK
// holds header to a single row, which ReadMaster and WriteMaster address as id 1.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users(code TEXT PRIMARY KEY, name TEXT, rights INTEGER, salt BLOB, pw_hash BLOB);"
    "CREATE TABLE IF NOT EXISTS header(id INTEGER PRIMARY KEY CHECK (id = 1), master_salt BLOB, master_digest BLOB);";

// NULL and a zero-length blob both come back as an empty string. The bytes are copied because
// SQLite's pointer lasts only until the statement is stepped, reset or finalized.
std::string BlobAt(sqlite3_stmt* statement, int column) {
  const void* bytes = sqlite3_column_blob(statement, column);
  const int length = sqlite3_column_bytes(statement, column);
  return bytes != nullptr && length > 0 ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length))
                                        : std::string();
}

// Resets a kept statement however the call ends, so it holds no read lock between calls.
struct ResetAfter {
  sqlite3_stmt* statement;
  ~ResetAfter() {
    sqlite3_reset(statement);
    // A reset alone keeps the bound values, so the last user code would stay in the statement
    // until the next call.
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

Result SecurityFileStore::Create(const std::string& folder) {
  std::string error;
  Database db = OpenDatabase(SecurityFilePath(folder), OpenMode::ReadWriteCreate, error);
  if (!db || !Execute(db.get(), kSchema, error)) return Result::Fail("cannot create the security file: " + error);
  return Result::Ok();
}

Result SecurityFileStore::Open(const std::string& folder, FileAccess access,
                               std::unique_ptr<SecurityFileStore>* store) {
  const std::string path = SecurityFilePath(folder);
  // Asked first because kWrite opens with ReadWriteCreate, which could otherwise make an empty
  // file here.
  if (::access(path.c_str(), F_OK) != 0) return Result::Fail(path + ": no security file");
  std::string error;
  Database db = OpenDatabase(path, access == FileAccess::kRead ? OpenMode::ReadOnly : OpenMode::ReadWriteCreate, error);
  if (!db) return Result::Fail(error);
  // Prepared now: a file that is no security file (no users table, no database at all) is
  // refused at the open, not at the first name asked.
  Statement find = Prepare(db.get(), "SELECT name, rights, salt, pw_hash FROM users WHERE code = ?1", error);
  if (!find) return Result::Fail("cannot read the users of " + path + ": " + error);
  // The constructor is private, so make_unique cannot be used.
  store->reset(new SecurityFileStore(path, std::move(db)));
  (*store)->find_ = std::move(find);
  return Result::Ok();
}

Result SecurityFileStore::Failure(const std::string& doing) const {
  // sqlite3_errmsg describes the latest call on this connection, so Failure has to come before any
  // other SQLite call. In Find the message is built before ResetAfter resets the statement.
  return Result::Fail(doing + " " + path_ + ": " + sqlite3_errmsg(db_.get()));
}

Result SecurityFileStore::Find(const std::string& code, std::optional<StoredUser>* user) {
  user->reset();
  sqlite3_stmt* query = find_.get();
  ResetAfter reset{query};
  if (!BindText(query, 1, code)) return Failure("cannot read the users of");
  const int status = sqlite3_step(query);
  if (status == SQLITE_DONE) return Result::Ok();
  if (status != SQLITE_ROW) return Failure("cannot read the users of");
  StoredUser found;
  found.code = code;
  // A NULL name leaves found.name empty. The text is fetched before its byte count, so that the
  // count is that of the UTF-8 text returned.
  if (const unsigned char* name = sqlite3_column_text(query, 0))
    found.name.assign(reinterpret_cast<const char*>(name), static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
  found.rights = static_cast<unsigned>(sqlite3_column_int64(query, 1));
  found.salt = BlobAt(query, 2);
  found.pw_hash = BlobAt(query, 3);
  *user = std::move(found);
  return Result::Ok();
}

Result SecurityFileStore::CountUsers(long long* count) {
  std::string error;
  Statement query = Prepare(db_.get(), "SELECT count(*) FROM users", error);
  if (!query) return Result::Fail("cannot read the users of " + path_ + ": " + error);
  // count(*) yields one row even for an empty table, so anything but a row is a failure.
  if (sqlite3_step(query.get()) != SQLITE_ROW) return Failure("cannot read the users of");
  *count = sqlite3_column_int64(query.get(), 0);
  return Result::Ok();
}

Result SecurityFileStore::Add(const StoredUser& user, AddMode mode, AddOutcome* outcome) {
  std::string error;
  // One statement: the check for other users and the insert cannot be split by another process.
  const char* sql = mode == AddMode::kAlways
                        ? "INSERT INTO users(code, name, rights, salt, pw_hash) VALUES (?1, ?2, ?3, ?4, ?5)"
                        : "INSERT INTO users(code, name, rights, salt, pw_hash) SELECT ?1, ?2, ?3, ?4, ?5 "
                          "WHERE NOT EXISTS (SELECT 1 FROM users)";
  Statement insert = Prepare(db_.get(), sql, error);
  if (!insert) return Result::Fail("cannot add user " + user.code + " to " + path_ + ": " + error);
  BindText(insert.get(), 1, user.code);
  BindText(insert.get(), 2, user.name);
  sqlite3_bind_int64(insert.get(), 3, static_cast<sqlite3_int64>(user.rights));
  BindBlob(insert.get(), 4, user.salt.data(), user.salt.size());
  BindBlob(insert.get(), 5, user.pw_hash.data(), user.pw_hash.size());
  const int status = sqlite3_step(insert.get());
  // The low byte is the primary result code, so extended codes match too:
  // SQLITE_CONSTRAINT_PRIMARYKEY is 1555, and 1555 & 0xff is 19, SQLITE_CONSTRAINT. With the
  // schema above only a code already in the table can cause it.
  if ((status & 0xff) == SQLITE_CONSTRAINT) {
    *outcome = AddOutcome::kCodeTaken;
    return Result::Ok();
  }
  // An insert whose WHERE rejects the row also ends in SQLITE_DONE, so the change count decides: 1
  // is kAdded, 0 means some user was already there and gives kNotFirst.
  if (status != SQLITE_DONE) return Failure("cannot add user " + user.code + " to");
  *outcome = sqlite3_changes(db_.get()) == 1 ? AddOutcome::kAdded : AddOutcome::kNotFirst;
  return Result::Ok();
}

Result SecurityFileStore::ReadMaster(std::optional<StoredMaster>* master) {
  master->reset();
  std::string error;
  // A file made by an outside tool may lack the header table: it has no master password.
  Statement query = Prepare(db_.get(), "SELECT master_salt, master_digest FROM header WHERE id = 1", error);
  if (!query) return Result::Ok();
  const int status = sqlite3_step(query.get());
  if (status == SQLITE_ROW) *master = StoredMaster{BlobAt(query.get(), 0), BlobAt(query.get(), 1)};
  else if (status != SQLITE_DONE) return Failure("cannot read the master password of");
  return Result::Ok();
}

Result SecurityFileStore::WriteMaster(const StoredMaster& master, MasterMode mode, bool* written) {
  std::string error;
  // Both modes settle the conflict on row 1 inside one statement, so no other process can set a
  // master password between a check and the write.
  const char* sql = mode == MasterMode::kReplace
                        ? "INSERT INTO header(id, master_salt, master_digest) VALUES (1, ?1, ?2) ON CONFLICT(id) DO "
                          "UPDATE SET master_salt = excluded.master_salt, master_digest = excluded.master_digest"
                        : "INSERT INTO header(id, master_salt, master_digest) VALUES (1, ?1, ?2) ON CONFLICT(id) DO "
                          "NOTHING";
  Statement upsert = Prepare(db_.get(), sql, error);
  if (!upsert) return Result::Fail("cannot set the master password of " + path_ + ": " + error);
  BindBlob(upsert.get(), 1, master.salt.data(), master.salt.size());
  BindBlob(upsert.get(), 2, master.digest.data(), master.digest.size());
  if (sqlite3_step(upsert.get()) != SQLITE_DONE) return Failure("cannot set the master password of");
  *written = sqlite3_changes(db_.get()) == 1;
  return Result::Ok();
}

}  // namespace zqwutil::detail
