// The family store and audit log in one SQLite database, family.db of the data folder.
// Outside tools read it, so its table and column names are fixed:
//   client_vars(family_id, selector, client_id, name, value BLOB): one row per variable;
//   client_var_versions(family_id, selector, client_id, name, version): how many times the
//                store wrote the variable (no row: 0);
//   audit_events(id, family_id, client_id, event_code, plan_char, audit_value, text,
//                recorded_at): one row per recorded event, in order.
// Every statement binds its parameters; every write is one transaction, so a stored value is
// the old one or the new one even when the process dies in the middle (WAL journal,
// synchronous=FULL). Values are 8-bit text kept byte for byte as BLOBs.
//
// Several processes share the file. A write is a compare-and-swap: the store remembers, per
// variable, the version its last read handed out, and refuses a later write of that variable
// as a conflict when the stored version is no longer that one (another process wrote in
// between). A variable this connection never read is written unconditionally.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "zqwsqlite/Handles.h"

#include "StoreBackend.h"
#include "StoreResult.h"

namespace zqwflat {

using zqwsqlite::Connection;
using zqwsqlite::Statement;
using zqwsqlite::StatementUse;

class FamilyStore final : public StoreBackend {
 public:
  // Opens (creating when missing) the database at `path`. An existing file is checked first
  // and refused unchanged when its tables are not ours; then the journal mode, the tables and
  // the version column are set up, waiting for other processes doing the same.
  static StoreResult Open(const std::string& path, std::unique_ptr<FamilyStore>* store);

  FamilyStore(const FamilyStore&) = delete;
  FamilyStore& operator=(const FamilyStore&) = delete;

  // The variable's value: *size receives its length (0 when absent) and, when it fits, the
  // bytes go to the start of `buffer` (no terminator). Nothing is copied when it does not.
  // Remembers the version read, for the next Write of the variable.
  StoreResult Read(const VariableKey& key, char* buffer, std::size_t capacity, std::size_t* size) override;
  // Replaces the variable's value and records `events` with it, in one transaction; refused
  // as a conflict (nothing stored, nothing recorded) when the variable changed since this
  // connection read it.
  StoreResult Write(const VariableKey& key, std::string_view value, const std::vector<AuditEvent>& events) override;
  // Appends one audit event stamped with the local time, in a transaction of its own.
  StoreResult Record(const AuditEvent& event) override;

  const std::string& path() const { return path_; }

 private:
  using Remembered = std::tuple<long, int, long, std::string>;

  FamilyStore(std::string path, Connection connection);
  StoreResult Prepare(const char* sql, Statement* statement);
  // Prepares the statements of writing, once; a store only read never needs them.
  StoreResult PrepareWriting();
  StoreResult Failure(const char* doing) const;
  StoreResult Exec(sqlite3_stmt* statement, const char* doing);
  StoreResult Insert(const AuditEvent& event, const std::string& recorded_at);
  StoreResult RememberVersionOfAbsent(const VariableKey& key, Remembered remembered);
  StoreResult CurrentVersion(const VariableKey& key, long long* version, bool* keep_old_value);
  StoreResult KeepOldValue(const VariableKey& key);

  std::string path_;
  Connection connection_;
  Statement read_;
  Statement version_;
  Statement old_value_;
  Statement write_version_;
  Statement write_;
  Statement record_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  std::map<Remembered, long long> versions_read_;
};

}  // namespace zqwflat
