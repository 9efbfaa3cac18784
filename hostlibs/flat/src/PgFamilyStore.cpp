/*
 * Reads and writes variables and records audit events over a session that other stores may share.
 * Each of Read, Write and Record takes the session's lock, then reconnects if needed, then sends
 * its statements; the private helpers count on both being done. Read remembers the version it saw
 * in versions_read_, and Write passes it on as the version that must still be stored, then
 * remembers the new one. A conflict leaves the remembered version as it was, so the caller has to
 * Read again to get the current one.
 */
#include "PgFamilyStore.h"

#include <cstring>
#include <utility>

#include "PgSchema.h"
#include "host/zqwUtil.h"

namespace zqwflat {
namespace {

// A macro so that the literals join at compile time. KeyParameters must supply $1 to $4 in this
// order.
#define ZQW_KEY "family_id = $1 AND selector = $2 AND client_id = $3 AND name = $4"
constexpr const char* kRead = "SELECT value, version FROM client_vars WHERE " ZQW_KEY;
// FOR UPDATE holds the row until the transaction ends. A row that does not exist cannot be locked,
// which is why the later insert still checks the version.
constexpr const char* kLockRow = "SELECT value, version FROM client_vars WHERE " ZQW_KEY " FOR UPDATE";
#undef ZQW_KEY
// $6 is the version read, or NULL for a write over whatever is stored.
constexpr const char* kStore =
    "WITH w AS (INSERT INTO client_vars AS c(family_id, selector, client_id, name, value, version)"
    " VALUES($1, $2, $3, $4, $5, 1)"
    " ON CONFLICT (family_id, selector, client_id, name) DO UPDATE SET value = excluded.value, version = c.version + 1"
    " WHERE $6::bigint IS NULL OR c.version = $6::bigint RETURNING version)";
// AddEventParameters, the types in StoreStatement and kRecord follow this same order; a new column
// has to be added to all of them.
constexpr const char* kEventColumns =
    "audit_events(family_id, client_id, event_code, plan_char, audit_value, text, recorded_at)";
constexpr const char* kRecord =
    "INSERT INTO audit_events(family_id, client_id, event_code, plan_char, audit_value, text, recorded_at)"
    " VALUES($1, $2, $3, $4, $5, $6, $7)";

// Fills $1 to $4. StoreValue appends the value as $5 and the expected version as $6, so nothing
// may be added here without renumbering.
std::vector<PgParameter> KeyParameters(const VariableKey& key) {
  return {{std::to_string(key.family_id)},
          {std::to_string(key.selector)},
          {std::to_string(key.client_id)},
          {std::string(key.name)}};
}

void AddEventParameters(const AuditEvent& event, const std::string& recorded_at, std::vector<PgParameter>* into) {
  into->push_back({std::to_string(event.family_id)});
  into->push_back({std::to_string(event.client_id)});
  into->push_back({std::to_string(event.event_code)});
  into->push_back({std::to_string(event.plan_char)});
  into->push_back({std::to_string(event.audit_value)});
  into->push_back({std::string(event.text)});
  into->push_back({recorded_at});
}

// The write statement for `count` events: its text depends only on the count; every value
// is a parameter.
std::string StoreStatement(std::size_t count) {
  // An absent row is inserted at version 1. With version 4 stored, $6 = 4 updates it to 5; with 5
  // stored, $6 = 4 updates nothing and w returns no row.
  std::string sql = kStore;
  if (count > 0) {
    sql += ", e AS (INSERT INTO ";
    sql += kEventColumns;
    sql += " SELECT * FROM (VALUES ";
    // The key, value and expected version use $1 to $6. The first event takes $7 to $13, the
    // second $14 to $20.
    int next = 7;
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) sql += ", ";
      // Without the casts the server would take parameters in a VALUES list under FROM as text,
      // and the insert into the number columns would fail.
      const char* const types[] = {"bigint", "bigint", "integer", "integer", "bigint", "text", "text"};
      sql += "(";
      for (int column = 0; column < 7; ++column)
        sql += (column > 0 ? ", $" : "$") + std::to_string(next++) + "::" + types[column];
      sql += ")";
    }
    // Events are inserted only if w returned a row. PostgreSQL runs an INSERT in a WITH clause to
    // its end even though the final SELECT never mentions e.
    sql += ") AS v WHERE EXISTS (SELECT 1 FROM w))";
  }
  // One row means stored, no row means refused; StoreValue tells them apart by this count.
  sql += " SELECT version FROM w";
  return sql;
}

// The same test judges bytes just read, bytes found under the row's lock and bytes just written,
// so the three cannot disagree.
bool NeedsKeeping(const VariableKey& key, const char* bytes, std::size_t length) {
  return ReplacingLosesUnreadBytes(key, std::string_view(bytes, length), length);
}

StoreResult KeepOldValue(const VariableKey& key, std::string_view bytes) {
  // Zeroed so that the folder is a terminated string even if the call writes nothing.
  char folder[260] = {};
  GetLongDataPath(0, folder, sizeof folder);
  return KeepValueBeforeReplacing(folder, key, bytes);
}

}  // namespace

PgFamilyStore::PgFamilyStore(std::shared_ptr<PgSession> session)
    : session_(std::move(session)), connection_(session_->connection.get()) {}

StoreResult PgFamilyStore::Open(const std::string& uri, std::unique_ptr<PgFamilyStore>* store) {
  std::shared_ptr<PgSession> session;
  if (StoreResult opened = OpenSession(uri, &session); !opened.ok()) return opened;
  store->reset(new PgFamilyStore(std::move(session)));
  return StoreResult::Ok();
}

StoreResult PgFamilyStore::ConflictOf(const VariableKey& key) const {
  return StoreResult::Conflict("the value of " + std::string(key.name) + " of client " + std::to_string(key.client_id) +
                               " on " + connection_->description() +
                               " was changed by another process since it was read");
}

StoreResult PgFamilyStore::Read(const VariableKey& key, char* buffer, std::size_t capacity, std::size_t* size) {
  std::lock_guard<std::mutex> lock(session_->lock);
  *size = 0;
  constexpr const char* kDoing = "cannot read a variable of";
  if (StoreResult connected = connection_->EnsureConnected(kDoing); !connected.ok()) return connected;
  PgResult result;
  if (StoreResult read = connection_->Run(kRead, KeyParameters(key), true, kDoing, &result); !read.ok()) return read;
  // Version 0 stands for a variable that was read and found absent. Stored versions start at 1, so
  // a row that appears later conflicts.
  VersionRead remembered;
  if (PQntuples(result.get()) == 1) {
    const char* const bytes = PQgetvalue(result.get(), 0, 0);
    *size = PQgetisnull(result.get(), 0, 0) ? 0 : static_cast<std::size_t>(PQgetlength(result.get(), 0, 0));
    // A value longer than capacity is not copied at all, but *size still gives its full length, so
    // the caller must compare the two. An absent variable gives size 0 and Ok, just like an empty
    // one.
    if (*size > 0 && *size <= capacity) std::memcpy(buffer, bytes, *size);
    remembered.version = PgBigInt(result.get(), 0, 1);
    remembered.keep_old_value = NeedsKeeping(key, bytes, *size);
  }
  versions_read_[{key.family_id, key.selector, key.client_id, std::string(key.name)}] = remembered;
  return StoreResult::Ok();
}

StoreResult PgFamilyStore::StoreValue(const VariableKey& key, std::string_view value,
                                      const std::vector<AuditEvent>& events, const long long* expected,
                                      long long* new_version, bool* stored) {
  std::vector<PgParameter> parameters = KeyParameters(key);
  // Binary, so the bytes skip the conversion from Windows-1252 and may include zeros.
  parameters.push_back({std::string(value), /*binary=*/true});
  // Without an expected version $6 is SQL NULL, and the statement writes over whatever is stored.
  parameters.push_back(expected != nullptr ? PgParameter{std::to_string(*expected)} : PgParameter{{}, false, true});
  // Taken once, so that all events of one write carry the same time.
  const std::string recorded_at = events.empty() ? std::string() : RecordedAtNow();
  for (const AuditEvent& event : events) AddEventParameters(event, recorded_at, &parameters);
  PgResult result;
  if (StoreResult written = connection_->Run(StoreStatement(events.size()).c_str(), parameters, true,
                                             "cannot write a variable of", &result);
      !written.ok())
    return written;
  *stored = PQntuples(result.get()) == 1;
  // A refused write still returns Ok with *stored false and *new_version untouched; both callers
  // must check *stored and report the conflict.
  if (*stored) *new_version = PgBigInt(result.get(), 0, 0);
  return StoreResult::Ok();
}

StoreResult PgFamilyStore::WriteKeepingOldValue(const VariableKey& key, std::string_view value,
                                                const std::vector<AuditEvent>& events, const VersionRead* read_before,
                                                long long* new_version) {
  constexpr const char* kDoing = "cannot write a variable of";
  // The order matters: lock the row, compare versions, keep the old bytes in a file, store,
  // commit. The file is not part of the transaction, so a later failure may leave a spare copy,
  // but the old value is never replaced before it was kept.
  if (StoreResult began = connection_->Exec("BEGIN", kDoing); !began.ok()) return began;
  // Rolled back on every path but the commit; a lost connection rolls back on the server.
  struct Rollback {
    PgConnection* connection;
    bool open = true;
    ~Rollback() {
      // The result is dropped because the function is already returning the error that led here.
      if (open) (void)connection->Exec("ROLLBACK", "cannot roll back a write of");
    }
  } rollback{connection_};
  PgResult row;
  if (StoreResult locked = connection_->Run(kLockRow, KeyParameters(key), true, kDoing, &row); !locked.ok())
    return locked;
  long long current = 0;
  if (PQntuples(row.get()) == 1) {
    current = PgBigInt(row.get(), 0, 1);
    const char* const bytes = PQgetvalue(row.get(), 0, 0);
    const std::size_t length =
        PQgetisnull(row.get(), 0, 0) ? 0 : static_cast<std::size_t>(PQgetlength(row.get(), 0, 0));
    // Compared before anything is kept, so a conflict found here writes no file.
    if (read_before != nullptr && read_before->version != current) return ConflictOf(key);
    if (NeedsKeeping(key, bytes, length)) {
      if (StoreResult kept = KeepOldValue(key, std::string_view(bytes, length)); !kept.ok()) return kept;
    }
  }
  // A row absent now but read (absent) before must still be absent: another writer's new row
  // has a version above 0 and refuses this write.
  bool stored = false;
  // A row found at version 3 gives 3, an absent row that was read before gives 0, and an absent
  // row never read gives no expectation.
  const long long* const expected = PQntuples(row.get()) == 1 || read_before != nullptr ? &current : nullptr;
  if (StoreResult written = StoreValue(key, value, events, expected, new_version, &stored); !written.ok())
    return written;
  if (!stored) return ConflictOf(key);
  // Cleared first because COMMIT ends the transaction whether it succeeds or fails, leaving
  // nothing to roll back.
  rollback.open = false;
  return connection_->Exec("COMMIT", kDoing);
}

StoreResult PgFamilyStore::Write(const VariableKey& key, std::string_view value,
                                 const std::vector<AuditEvent>& events) {
  // Held for the whole write, since another store on the same session could otherwise slip a
  // statement into the open transaction.
  std::lock_guard<std::mutex> lock(session_->lock);
  constexpr const char* kDoing = "cannot write a variable of";
  // The remembered versions stay usable after a reconnect because they are compared with the rows,
  // not with anything in the session.
  if (StoreResult connected = connection_->EnsureConnected(kDoing); !connected.ok()) return connected;
  Remembered remembered{key.family_id, key.selector, key.client_id, std::string(key.name)};
  const auto found = versions_read_.find(remembered);
  const VersionRead* const read_before = found != versions_read_.end() ? &found->second : nullptr;
  long long new_version = 0;
  // A review document over a value never read, or read as no review document, may replace
  // bytes no reader gives back: they are looked at, and kept, under the row's lock.
  if (key.name == kReviewVariable && (read_before == nullptr || read_before->keep_old_value)) {
    if (StoreResult written = WriteKeepingOldValue(key, value, events, read_before, &new_version); !written.ok())
      return written;
  } else {
    bool stored = false;
    // A variable this store never read has no expected version, so its write replaces whatever is
    // there.
    const long long* const expected = read_before != nullptr ? &read_before->version : nullptr;
    if (StoreResult written = StoreValue(key, value, events, expected, &new_version, &stored); !written.ok())
      return written;
    if (!stored) return ConflictOf(key);
  }
  // What it wrote is what a later write replaces: no review document is looked at again.
  versions_read_[std::move(remembered)] = VersionRead{new_version, NeedsKeeping(key, value.data(), value.size())};
  return StoreResult::Ok();
}

StoreResult PgFamilyStore::Record(const AuditEvent& event) {
  std::lock_guard<std::mutex> lock(session_->lock);
  constexpr const char* kDoing = "cannot record an audit event in";
  if (StoreResult connected = connection_->EnsureConnected(kDoing); !connected.ok()) return connected;
  std::vector<PgParameter> parameters;
  // No version is involved: the single INSERT commits on its own and leaves versions_read_ alone.
  AddEventParameters(event, RecordedAtNow(), &parameters);
  PgResult result;
  return connection_->Run(kRecord, parameters, false, kDoing, &result);
}

}  // namespace zqwflat
