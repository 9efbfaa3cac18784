/*
 * Keeps users and the master password record in the server's tables, over a session shared with
 * other stores. Each operation takes the session's lock and runs one statement through Run, which
 * reconnects first; only adding a first user needs a transaction of its own. Statements that may
 * decline to write end in RETURNING 1, so the number of rows tells whether something was written.
 * A declined write or a missing row is not an error: the Result is Ok and the output argument
 * tells the caller.
 */
#include "PgSecurityStore.h"

namespace zqwflat {
namespace {

// Find reads these columns by position, 0 to 3. The rights must arrive as a bigint, since PgBigInt
// gives 0 for any other width.
constexpr const char* kFind = "SELECT name, rights, salt, pw_hash FROM users WHERE code = $1::text";
constexpr const char* kCount = "SELECT count(*) FROM users";
// A code already in use adds nothing and returns no row, so a duplicate becomes an outcome and not
// a failed statement.
constexpr const char* kAdd =
    "INSERT INTO users(code, name, rights, salt, pw_hash) VALUES($1::text, $2::text, $3::bigint, $4::bytea, $5::bytea)"
    " ON CONFLICT (code) DO NOTHING RETURNING 1";
// The table is locked for the statement's transaction, so two workstations setting up at once
// cannot both add a first user.
constexpr const char* kLockUsers = "LOCK TABLE users IN SHARE ROW EXCLUSIVE MODE";
// On its own the NOT EXISTS test cannot see a user another transaction has added but not
// committed, so this must follow kLockUsers in the same transaction.
constexpr const char* kAddFirst =
    "INSERT INTO users(code, name, rights, salt, pw_hash)"
    " SELECT $1::text, $2::text, $3::bigint, $4::bytea, $5::bytea WHERE NOT EXISTS (SELECT 1 FROM users)"
    " RETURNING 1";
constexpr const char* kReadMaster = "SELECT master_salt, master_digest FROM security_header WHERE id = 1";
// The table's one row has id 1: the first call inserts it, later ones overwrite salt and digest
// together, and either way one row comes back.
constexpr const char* kReplaceMaster =
    "INSERT INTO security_header(id, master_salt, master_digest) VALUES(1, $1::bytea, $2::bytea)"
    " ON CONFLICT (id) DO UPDATE SET master_salt = excluded.master_salt, master_digest = excluded.master_digest"
    " RETURNING 1";
// Leaves an existing master as it is and then returns no row.
constexpr const char* kFirstMaster =
    "INSERT INTO security_header(id, master_salt, master_digest) VALUES(1, $1::bytea, $2::bytea)"
    " ON CONFLICT (id) DO NOTHING RETURNING 1";

zqwutil::Result ResultOf(const StoreResult& result) {
  return result.ok() ? zqwutil::Result::Ok() : zqwutil::Result::Fail(result.error());
}

// Sent as binary because a salt or hash may contain a zero byte, which would end a text parameter
// early.
PgParameter Bytes(const std::string& bytes) { return PgParameter{bytes, /*binary=*/true}; }

}  // namespace

zqwutil::Result PgSecurityStore::Open(const std::string& uri, std::unique_ptr<zqwutil::SecurityStore>* store) {
  std::shared_ptr<PgSession> session;
  if (StoreResult opened = OpenSession(uri, &session); !opened.ok()) return ResultOf(opened);
  store->reset(new PgSecurityStore(std::move(session)));
  return zqwutil::Result::Ok();
}

StoreResult PgSecurityStore::Run(const char* sql, const std::vector<PgParameter>& parameters, const char* doing,
                                 PgResult* result) {
  // Because this may reconnect, it must not be used inside a transaction: a new session would have
  // lost the BEGIN and the locks. Add therefore calls connection_->Run directly after its BEGIN.
  // The caller already holds the session's lock.
  if (StoreResult connected = connection_->EnsureConnected(doing); !connected.ok()) return connected;
  return connection_->Run(sql, parameters, /*binary_results=*/true, doing, result);
}

zqwutil::Result PgSecurityStore::Find(const std::string& code, std::optional<zqwutil::StoredUser>* user) {
  std::lock_guard<std::mutex> lock(session_->lock);
  // Emptied first, so a failure leaves no earlier user behind.
  user->reset();
  PgResult result;
  if (StoreResult read = Run(kFind, {{code}}, "cannot read the users on", &result); !read.ok()) return ResultOf(read);
  // An unknown code returns Ok with *user empty; callers must check both.
  if (PQntuples(result.get()) != 1) return zqwutil::Result::Ok();
  *user = zqwutil::StoredUser{code, PgBytes(result.get(), 0, 0), static_cast<unsigned>(PgBigInt(result.get(), 0, 1)),
                              PgBytes(result.get(), 0, 2), PgBytes(result.get(), 0, 3)};
  return zqwutil::Result::Ok();
}

zqwutil::Result PgSecurityStore::CountUsers(long long* count) {
  std::lock_guard<std::mutex> lock(session_->lock);
  PgResult result;
  if (StoreResult read = Run(kCount, {}, "cannot read the users on", &result); !read.ok()) return ResultOf(read);
  *count = PgBigInt(result.get(), 0, 0);
  return zqwutil::Result::Ok();
}

zqwutil::Result PgSecurityStore::Add(const zqwutil::StoredUser& user, zqwutil::AddMode mode,
                                     zqwutil::AddOutcome* outcome) {
  std::lock_guard<std::mutex> lock(session_->lock);
  // The order is that of $1 to $5 in both kAdd and kAddFirst.
  const std::vector<PgParameter> parameters = {
      {user.code}, {user.name}, {std::to_string(user.rights)}, Bytes(user.salt), Bytes(user.pw_hash)};
  const std::string doing = "cannot add user " + user.code + " to";
  PgResult result;
  // A single statement commits by itself, so this mode needs no BEGIN.
  if (mode == zqwutil::AddMode::kAlways) {
    if (StoreResult added = Run(kAdd, parameters, doing.c_str(), &result); !added.ok()) return ResultOf(added);
    *outcome = PQntuples(result.get()) == 1 ? zqwutil::AddOutcome::kAdded : zqwutil::AddOutcome::kCodeTaken;
    return zqwutil::Result::Ok();
  }
  if (StoreResult connected = connection_->EnsureConnected(doing.c_str()); !connected.ok()) return ResultOf(connected);
  if (StoreResult began = connection_->Exec("BEGIN", doing.c_str()); !began.ok()) return ResultOf(began);
  // The lock comes before the test. If another workstation holds it, this waits, at most the 10
  // seconds of lock_timeout; at PostgreSQL's default isolation the insert then sees the user the
  // other one committed and adds none.
  StoreResult added = connection_->Exec(kLockUsers, doing.c_str());
  if (added.ok()) added = connection_->Run(kAddFirst, parameters, true, doing.c_str(), &result);
  if (!added.ok()) {
    (void)connection_->Exec("ROLLBACK", doing.c_str());
    return ResultOf(added);
  }
  // The outcome is set only once the commit succeeded. The result belongs to the client, so its
  // rows can still be counted afterwards.
  if (StoreResult committed = connection_->Exec("COMMIT", doing.c_str()); !committed.ok()) return ResultOf(committed);
  *outcome = PQntuples(result.get()) == 1 ? zqwutil::AddOutcome::kAdded : zqwutil::AddOutcome::kNotFirst;
  return zqwutil::Result::Ok();
}

zqwutil::Result PgSecurityStore::ReadMaster(std::optional<zqwutil::StoredMaster>* master) {
  std::lock_guard<std::mutex> lock(session_->lock);
  master->reset();
  PgResult result;
  if (StoreResult read = Run(kReadMaster, {}, "cannot read the master password on", &result); !read.ok())
    return ResultOf(read);
  // No row means no master password has been set: *master stays empty and the Result is Ok.
  if (PQntuples(result.get()) == 1)
    *master = zqwutil::StoredMaster{PgBytes(result.get(), 0, 0), PgBytes(result.get(), 0, 1)};
  return zqwutil::Result::Ok();
}

zqwutil::Result PgSecurityStore::WriteMaster(const zqwutil::StoredMaster& master, zqwutil::MasterMode mode,
                                             bool* written) {
  std::lock_guard<std::mutex> lock(session_->lock);
  PgResult result;
  // In the replace mode a row comes back on success, so *written is true; in the other it is false
  // when a master already existed.
  const char* sql = mode == zqwutil::MasterMode::kReplace ? kReplaceMaster : kFirstMaster;
  if (StoreResult set =
          Run(sql, {Bytes(master.salt), Bytes(master.digest)}, "cannot set the master password on", &result);
      !set.ok())
    return ResultOf(set);
  *written = PQntuples(result.get()) == 1;
  return zqwutil::Result::Ok();
}

}  // namespace zqwflat
