#include "FamilyStore.h"

#include <cstring>
#include <utility>

#include "zqwutil/LocalTime.h"

namespace zqwflat {
namespace {

// How long a write waits for another process's write to finish before it gives up.
constexpr int kBusyTimeoutMilliseconds = 2000;

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS client_vars("
    " family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT, value BLOB,"
    " PRIMARY KEY(family_id, selector, client_id, name));"
    "CREATE TABLE IF NOT EXISTS audit_events("
    " id INTEGER PRIMARY KEY, family_id INTEGER, client_id INTEGER, event_code INTEGER,"
    " plan_char INTEGER, audit_value INTEGER, text TEXT, recorded_at TEXT);";

constexpr const char* kRead =
    "SELECT value FROM client_vars WHERE family_id=?1 AND selector=?2 AND client_id=?3 AND name=?4";
constexpr const char* kWrite =
    "INSERT INTO client_vars(family_id, selector, client_id, name, value) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(family_id, selector, client_id, name) DO UPDATE SET value=excluded.value";
constexpr const char* kRecord =
    "INSERT INTO audit_events(family_id, client_id, event_code, plan_char, audit_value, text, recorded_at)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";

std::string LocalTimeNow() { return zqwutil::LocalTimeText("%Y-%m-%d %H:%M:%S"); }

// Binds the key's four columns as parameters 1 to 4 of a statement.
int BindKey(sqlite3_stmt* statement, const VariableKey& key) {
  int status = sqlite3_bind_int64(statement, 1, key.family_id);
  if (status == SQLITE_OK) status = sqlite3_bind_int64(statement, 2, key.selector);
  if (status == SQLITE_OK) status = sqlite3_bind_int64(statement, 3, key.client_id);
  if (status == SQLITE_OK) {
    // Never a null pointer: that would bind NULL, not the empty name.
    const char* const name = key.name.empty() ? "" : key.name.data();
    status = sqlite3_bind_text(statement, 4, name, static_cast<int>(key.name.size()), SQLITE_TRANSIENT);
  }
  return status;
}

}  // namespace

FamilyStore::FamilyStore(std::string path, Connection connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

StoreResult FamilyStore::Failure(const char* doing) const {
  return StoreResult::Failed(std::string(doing) + " " + path_ + ": " + sqlite3_errmsg(connection_.get()));
}

StoreResult FamilyStore::Prepare(const char* sql, Statement* statement) {
  sqlite3_stmt* prepared = nullptr;
  const int status = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement->reset(prepared);
  return status == SQLITE_OK ? StoreResult::Ok() : Failure("cannot prepare a statement of");
}

StoreResult FamilyStore::Open(const std::string& path, std::unique_ptr<FamilyStore>* store) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection(opened);
  if (status != SQLITE_OK) {
    return StoreResult::Failed("cannot open " + path + ": " +
                               (opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(status)));
  }
  std::unique_ptr<FamilyStore> made(new FamilyStore(path, std::move(connection)));
  sqlite3* const db = made->connection_.get();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return made->Failure("cannot set up");
  if (StoreResult result = made->Prepare(kRead, &made->read_); !result.ok()) return result;
  if (StoreResult result = made->Prepare(kWrite, &made->write_); !result.ok()) return result;
  if (StoreResult result = made->Prepare(kRecord, &made->record_); !result.ok()) return result;
  *store = std::move(made);
  return StoreResult::Ok();
}

StoreResult FamilyStore::Read(const VariableKey& key, char* buffer, std::size_t capacity, std::size_t* size) {
  sqlite3_stmt* const statement = read_.get();
  StatementUse use(statement);
  *size = 0;
  if (BindKey(statement, key) != SQLITE_OK) return Failure("cannot read a variable of");
  const int status = sqlite3_step(statement);
  if (status == SQLITE_DONE) return StoreResult::Ok();
  if (status != SQLITE_ROW) return Failure("cannot read a variable of");
  const void* const bytes = sqlite3_column_blob(statement, 0);
  const int length = sqlite3_column_bytes(statement, 0);
  if (bytes == nullptr && length > 0) return Failure("cannot read a variable of");  // out of memory
  *size = length > 0 ? static_cast<std::size_t>(length) : 0;
  if (*size > 0 && *size <= capacity) std::memcpy(buffer, bytes, *size);
  return StoreResult::Ok();
}

StoreResult FamilyStore::Write(const VariableKey& key, std::string_view value) {
  sqlite3_stmt* const statement = write_.get();
  StatementUse use(statement);
  // A zero-length BLOB, not NULL, for an empty value: the pointer must not be null.
  static const char kNothing = '\0';
  const char* const bytes = value.empty() ? &kNothing : value.data();
  if (BindKey(statement, key) != SQLITE_OK ||
      sqlite3_bind_blob64(statement, 5, bytes, value.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
    return Failure("cannot write a variable of");
  }
  // One statement in autocommit mode: one transaction.
  if (sqlite3_step(statement) != SQLITE_DONE) return Failure("cannot write a variable of");
  return StoreResult::Ok();
}

StoreResult FamilyStore::Record(const AuditEvent& event) {
  sqlite3_stmt* const statement = record_.get();
  StatementUse use(statement);
  const std::string recorded_at = LocalTimeNow();
  int status = sqlite3_bind_int64(statement, 1, event.family_id);
  if (status == SQLITE_OK) status = sqlite3_bind_int64(statement, 2, event.client_id);
  if (status == SQLITE_OK) status = sqlite3_bind_int(statement, 3, event.event_code);
  if (status == SQLITE_OK) status = sqlite3_bind_int(statement, 4, event.plan_char);
  if (status == SQLITE_OK) status = sqlite3_bind_int64(statement, 5, event.audit_value);
  if (status == SQLITE_OK) {
    const char* const text = event.text.empty() ? "" : event.text.data();
    status = sqlite3_bind_text(statement, 6, text, static_cast<int>(event.text.size()), SQLITE_TRANSIENT);
  }
  if (status == SQLITE_OK) {
    status = sqlite3_bind_text(statement, 7, recorded_at.data(), static_cast<int>(recorded_at.size()), SQLITE_TRANSIENT);
  }
  if (status != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) return Failure("cannot record an audit event in");
  return StoreResult::Ok();
}

}  // namespace zqwflat
