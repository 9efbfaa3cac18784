/*
 * Reads and writes variables over one SQLite connection, using prepared statements that are kept
 * and reused. Open hands out a store once the file, the schema and the reading statement are
 * ready; the other statements are prepared when first needed. Read notes the version it saw in
 * versions_read_. Write compares that note with the stored version inside its transaction, and
 * moves the note on after the commit. Audit events go through Insert, either within a write's
 * transaction or alone through Record.
 */
#include "FamilyStore.h"

#include <cstring>
#include <utility>

#include "FamilyStoreSchema.h"
#include "StoreFailure.h"
#include "host/zqwUtil.h"
#include "zqwutil/LocalTime.h"
#include "zqwutil/PrivateFiles.h"

namespace zqwflat {
namespace {

// How long a write waits for another process's write to finish before it gives up.
constexpr int kBusyTimeoutMilliseconds = 2000;

// The parameters are numbered so that one BindKey call serves every place the key appears:
// kVersion repeats it three times and still has just four parameters.
#define ZQW_KEY "family_id=?1 AND selector=?2 AND client_id=?3 AND name=?4"
// The version is a subquery so that a value without a version row still comes back; its NULL then
// reads as 0. Without a value there is no row at all, and Read has to ask kVersion for the
// version.
constexpr const char* kRead = "SELECT value, (SELECT version FROM client_var_versions WHERE " ZQW_KEY
                              ")"
                              " FROM client_vars WHERE " ZQW_KEY;
// Made of subqueries with no outer FROM, so it gives one row even for an absent variable, with
// NULL in all three columns. It fetches the start and the length of the value, not the whole of
// it, which may be large.
constexpr const char* kVersion = "SELECT (SELECT version FROM client_var_versions WHERE " ZQW_KEY
                                 "),"
                                 " (SELECT substr(value, 1, 45) FROM client_vars WHERE " ZQW_KEY
                                 "),"
                                 " (SELECT length(value) FROM client_vars WHERE " ZQW_KEY ")";
#undef ZQW_KEY
constexpr const char* kOldValue =
    "SELECT value FROM client_vars WHERE family_id=?1 AND selector=?2 AND client_id=?3 AND name=?4";
// The conflict target needs a unique index over exactly these four columns in the schema; without
// one the statement cannot be prepared.
constexpr const char* kWrite =
    "INSERT INTO client_vars(family_id, selector, client_id, name, value) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(family_id, selector, client_id, name) DO UPDATE SET value=excluded.value";
// Parameter 5 is the finished new version, not a step to add: Write works it out while it holds
// the write lock.
constexpr const char* kWriteVersion =
    "INSERT INTO client_var_versions(family_id, selector, client_id, name, version) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(family_id, selector, client_id, name) DO UPDATE SET version=excluded.version";
constexpr const char* kRecord =
    "INSERT INTO audit_events(family_id, client_id, event_code, plan_char, audit_value, text, recorded_at)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";

// Binds the key's four columns as parameters 1 to 4 of a statement.
int BindKey(sqlite3_stmt* statement, const VariableKey& key) {
  int status = sqlite3_bind_int64(statement, 1, key.family_id);
  if (status == SQLITE_OK) status = sqlite3_bind_int64(statement, 2, key.selector);
  if (status == SQLITE_OK) status = sqlite3_bind_int64(statement, 3, key.client_id);
  if (status == SQLITE_OK) {
    // Never a null pointer: that would bind NULL, not the empty name.
    const char* const name = key.name.empty() ? "" : key.name.data();
    // SQLITE_TRANSIENT makes SQLite copy the name during the call, so the binding does not depend
    // on the key's memory, and the explicit length means that no terminator is needed.
    status = sqlite3_bind_text(statement, 4, name, static_cast<int>(key.name.size()), SQLITE_TRANSIENT);
  }
  return status;
}

// Rolls back the transaction it began unless told it was committed.
class Transaction {
 public:
  // Starts as not open. Call Began after BEGIN has succeeded and Ended after COMMIT has succeeded,
  // so that each early return between the two rolls back. The statement is borrowed and must
  // outlive this object.
  explicit Transaction(sqlite3_stmt* rollback) : rollback_(rollback) {}
  ~Transaction() {
    if (open_) {
      StatementUse use(rollback_);
      sqlite3_step(rollback_);
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Began() { open_ = true; }
  void Ended() { open_ = false; }

 private:
  sqlite3_stmt* rollback_;
  bool open_ = false;
};

}  // namespace

FamilyStore::FamilyStore(std::string path, Connection connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

StoreResult FamilyStore::Failure(const char* doing) const {
  return StoreResult::Failed(DescribeFailure(connection_.get(), doing, path_));
}

// When preparing fails, SQLite leaves the pointer null and the statement ends up empty.
// PrepareWriting and CurrentVersion rely on this: they take an empty statement as one still to be
// prepared.
StoreResult FamilyStore::Prepare(const char* sql, Statement* statement) {
  sqlite3_stmt* prepared = nullptr;
  const int status = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement->reset(prepared);
  return status == SQLITE_OK ? StoreResult::Ok() : Failure("cannot prepare a statement of");
}

// For statements that return no rows: a step that yields a row counts as a failure too.
StoreResult FamilyStore::Exec(sqlite3_stmt* statement, const char* doing) {
  StatementUse use(statement);
  return sqlite3_step(statement) == SQLITE_DONE ? StoreResult::Ok() : Failure(doing);
}

// The caller's pointer is set at the very end, so a failure at any step leaves it as it was and
// closes the connection on the way out.
StoreResult FamilyStore::Open(const std::string& path, std::unique_ptr<FamilyStore>* store) {
  // Client data is the owner's only; SQLite keeps the mode of a file it finds.
  if (zqwutil::Result made = zqwutil::EnsurePrivateFile(path); !made)
    return StoreResult::Failed("cannot create " + made.error());
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually gives a handle even when opening fails, and it must be closed all the same. It
  // is therefore owned before the status is looked at, and can still describe the error.
  Connection connection(opened);
  if (status != SQLITE_OK) return StoreResult::Failed(DescribeFailure(opened, "cannot open", path));
  std::unique_ptr<FamilyStore> made(new FamilyStore(path, std::move(connection)));
  sqlite3* const db = made->connection_.get();
  sqlite3_extended_result_codes(db, 1);
  // Has to come before SetUpSchema, which may meet another process setting up the same file.
  sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
  if (StoreResult result = SetUpSchema(db, path); !result.ok()) return result;
  // A setting of this connection only; the file is not changed by it.
  if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return made->Failure("cannot set up");
  // What a read needs; the version look-up waits for a value that is not there or for the
  // first write (CurrentVersion), the statements of writing for the first write (PrepareWriting).
  if (StoreResult result = made->Prepare(kRead, &made->read_); !result.ok()) return result;
  *store = std::move(made);
  return StoreResult::Ok();
}

StoreResult FamilyStore::PrepareWriting() {
  // If preparing stops midway, the next call starts the list again. For example, a failure at
  // COMMIT leaves five statements ready but this one empty, so the next write prepares all seven.
  if (rollback_) return StoreResult::Ok();
  // ROLLBACK last: it tells that all of them are there.
  const std::pair<const char*, Statement*> statements[] = {
      {kOldValue, &old_value_},     {kWrite, &write_},    {kWriteVersion, &write_version_}, {kRecord, &record_},
      {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
  for (const auto& [sql, statement] : statements)
    if (StoreResult result = Prepare(sql, statement); !result.ok()) return result;
  return StoreResult::Ok();
}

StoreResult FamilyStore::Read(const VariableKey& key, char* buffer, std::size_t capacity, std::size_t* size) {
  sqlite3_stmt* const statement = read_.get();
  StatementUse use(statement);
  *size = 0;
  if (BindKey(statement, key) != SQLITE_OK) return Failure("cannot read a variable of");
  const int status = sqlite3_step(statement);
  Remembered remembered{key.family_id, key.selector, key.client_id, std::string(key.name)};
  if (status == SQLITE_DONE) {
    // No value; a version row may still be there (an outside tool removed the value).
    return RememberVersionOfAbsent(key, std::move(remembered));
  }
  if (status != SQLITE_ROW) return Failure("cannot read a variable of");
  // The pointer is fetched before the length, the order SQLite advises, and stays valid only until
  // the statement is stepped or reset, hence the copy below. An empty BLOB gives a null pointer
  // with length 0, which is no error.
  const void* const bytes = sqlite3_column_blob(statement, 0);
  const int length = sqlite3_column_bytes(statement, 0);
  if (bytes == nullptr && length > 0) return Failure("cannot read a variable of");  // out of memory
  *size = length > 0 ? static_cast<std::size_t>(length) : 0;
  // A value that does not fit is still a successful read: 100 bytes for a capacity of 64 set *size
  // to 100 and leave the buffer alone. The caller must compare the two.
  if (*size > 0 && *size <= capacity) std::memcpy(buffer, bytes, *size);
  versions_read_[std::move(remembered)] = sqlite3_column_int64(statement, 1);
  return StoreResult::Ok();
}

// Absence is remembered as well, since Write does not check a variable missing from the map. If 0
// is remembered here and another process then creates the variable, its version becomes 1 and the
// next Write is refused instead of overwriting it.
StoreResult FamilyStore::RememberVersionOfAbsent(const VariableKey& key, Remembered remembered) {
  long long version = 0;
  bool keep_old_value = false;
  if (StoreResult read = CurrentVersion(key, &version, &keep_old_value); !read.ok()) return read;
  versions_read_[std::move(remembered)] = version;
  return StoreResult::Ok();
}

StoreResult FamilyStore::CurrentVersion(const VariableKey& key, long long* version, bool* keep_old_value) {
  if (!version_)
    if (StoreResult result = Prepare(kVersion, &version_); !result.ok()) return result;
  sqlite3_stmt* const statement = version_.get();
  StatementUse use(statement);
  *version = 0;
  *keep_old_value = false;
  if (BindKey(statement, key) != SQLITE_OK) return Failure("cannot write a variable of");
  // The query gives a row even for an unknown variable, so anything else is an error. NULL columns
  // then read as version 0, a null start and length 0.
  if (sqlite3_step(statement) != SQLITE_ROW) return Failure("cannot read the version of a variable of");
  *version = sqlite3_column_int64(statement, 0);
  const unsigned char* const start = static_cast<const unsigned char*>(sqlite3_column_blob(statement, 1));
  const int start_length = sqlite3_column_bytes(statement, 1);
  const long long length = sqlite3_column_int64(statement, 2);
  // A review document replaced although it was none (its declaration differs): the review
  // module treats such a value as absent, so its bytes would be gone for good.
  *keep_old_value =
      ReplacingLosesUnreadBytes(key,
                                std::string_view(start != nullptr ? reinterpret_cast<const char*>(start) : "",
                                                 static_cast<std::size_t>(start_length)),
                                static_cast<std::size_t>(length));
  return StoreResult::Ok();
}

StoreResult FamilyStore::KeepOldValue(const VariableKey& key) {
  sqlite3_stmt* const statement = old_value_.get();
  StatementUse use(statement);
  // Write calls this inside its transaction, so the row read is the one CurrentVersion has just
  // judged, and a missing row is treated as a failure.
  if (BindKey(statement, key) != SQLITE_OK || sqlite3_step(statement) != SQLITE_ROW)
    return Failure("cannot read the value to be replaced in");
  const char* const bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
  const int length = sqlite3_column_bytes(statement, 0);
  // Keeps the slash: "data/family.db" gives "data/". With no slash, npos + 1 wraps to 0 and the
  // folder is empty.
  const std::string folder = path_.substr(0, path_.find_last_of('/') + 1);
  return KeepValueBeforeReplacing(folder, key,
                                  std::string_view(bytes != nullptr ? bytes : "", static_cast<std::size_t>(length)));
}

// Begins no transaction itself. Called from Write, the event is committed or rolled back with the
// value; called from Record, SQLite commits the single statement on its own.
StoreResult FamilyStore::Insert(const AuditEvent& event, const std::string& recorded_at) {
  sqlite3_stmt* const statement = record_.get();
  StatementUse use(statement);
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
    status =
        sqlite3_bind_text(statement, 7, recorded_at.data(), static_cast<int>(recorded_at.size()), SQLITE_TRANSIENT);
  }
  if (status != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) return Failure("cannot record an audit event in");
  return StoreResult::Ok();
}

StoreResult FamilyStore::Write(const VariableKey& key, std::string_view value, const std::vector<AuditEvent>& events) {
  if (StoreResult prepared = PrepareWriting(); !prepared.ok()) return prepared;
  Transaction transaction(rollback_.get());
  // IMMEDIATE takes the write lock before the version is read, so no other process can commit
  // between the check and the write. If the lock is not free within the busy timeout, the write
  // fails with nothing changed.
  if (StoreResult began = Exec(begin_.get(), "cannot write a variable of"); !began.ok()) return began;
  transaction.Began();
  long long current = 0;
  bool keep_old_value = false;
  if (StoreResult read = CurrentVersion(key, &current, &keep_old_value); !read.ok()) return read;
  Remembered remembered{key.family_id, key.selector, key.client_id, std::string(key.name)};
  const auto read_before = versions_read_.find(remembered);
  // Remembered 4 and stored 4 goes on; remembered 4 and stored 5 is a conflict. The old note stays
  // in the map, so repeating the write is refused again until a Read renews it.
  if (read_before != versions_read_.end() && read_before->second != current) {
    return StoreResult::Conflict("the value of " + std::string(key.name) + " of client " +
                                 std::to_string(key.client_id) + " in " + path_ +
                                 " was changed by another process since it was read");
  }
  // Must come before the upsert, which overwrites these bytes. If they cannot be kept, the write
  // is given up.
  if (keep_old_value) {
    if (StoreResult kept = KeepOldValue(key); !kept.ok()) return kept;
  }
  {
    sqlite3_stmt* const statement = write_.get();
    StatementUse use(statement);
    // A zero-length BLOB, not NULL, for an empty value: the pointer must not be null.
    static const char kNothing = '\0';
    const char* const bytes = value.empty() ? &kNothing : value.data();
    if (BindKey(statement, key) != SQLITE_OK ||
        sqlite3_bind_blob64(statement, 5, bytes, value.size(), SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_DONE) {
      return Failure("cannot write a variable of");
    }
  }
  {
    sqlite3_stmt* const statement = write_version_.get();
    StatementUse use(statement);
    // Counts on from the stored version, so a variable with no version row gets 1. It rises even
    // when the new value equals the old one.
    if (BindKey(statement, key) != SQLITE_OK || sqlite3_bind_int64(statement, 5, current + 1) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_DONE) {
      return Failure("cannot write a variable of");
    }
  }
  if (!events.empty()) {
    // Taken once, so all events of one write carry the same time.
    const std::string recorded_at = RecordedAtNow();
    for (const AuditEvent& event : events)
      if (StoreResult inserted = Insert(event, recorded_at); !inserted.ok()) return inserted;
  }
  // If COMMIT fails, the transaction still counts as open and its destructor rolls it back.
  if (StoreResult committed = Exec(commit_.get(), "cannot write a variable of"); !committed.ok()) return committed;
  transaction.Ended();
  // Done after the commit, so a failed write leaves the note unchanged. It lets this connection
  // write again without a new read: after 4 became 5, the next check compares 5 with 5. A variable
  // written without being read is checked from now on.
  versions_read_[std::move(remembered)] = current + 1;
  return StoreResult::Ok();
}

StoreResult FamilyStore::Record(const AuditEvent& event) {
  if (StoreResult prepared = PrepareWriting(); !prepared.ok()) return prepared;
  return Insert(event, RecordedAtNow());
}

}  // namespace zqwflat
