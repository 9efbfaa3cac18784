// The family store and audit log in one SQLite database, family.db of the data folder.
// Outside tools read it, so its table and column names are fixed:
//   client_vars(family_id, selector, client_id, name, value BLOB): one row per variable;
//   audit_events(id, family_id, client_id, event_code, plan_char, audit_value, text,
//                recorded_at): one row per recorded event, in order.
// Every statement binds its parameters; every write is one transaction, so a stored value is
// the old one or the new one even when the process dies in the middle (WAL journal,
// synchronous=FULL). Values are 8-bit text kept byte for byte as BLOBs.
#pragma once

#include <string>
#include <string_view>

#include "SqliteHandles.h"
#include "StoreResult.h"

namespace zqwflat {

// Which variable: the family file, the store selector, the client and the variable's name.
struct VariableKey {
  long family_id;
  int selector;
  long client_id;
  std::string_view name;
};

struct AuditEvent {
  long family_id;
  long client_id;
  int event_code;
  int plan_char;
  long audit_value;
  std::string_view text;
};

class FamilyStore {
 public:
  // Opens (creating when missing) the database at `path` with its tables.
  static StoreResult Open(const std::string& path, std::unique_ptr<FamilyStore>* store);

  FamilyStore(const FamilyStore&) = delete;
  FamilyStore& operator=(const FamilyStore&) = delete;

  // The variable's value: *size receives its length (0 when absent) and, when it fits, the
  // bytes go to the start of `buffer` (no terminator). Nothing is copied when it does not.
  StoreResult Read(const VariableKey& key, char* buffer, std::size_t capacity, std::size_t* size);
  // Replaces the variable's value in one transaction.
  StoreResult Write(const VariableKey& key, std::string_view value);
  // Appends one audit event stamped with the local time.
  StoreResult Record(const AuditEvent& event);

  const std::string& path() const { return path_; }

 private:
  FamilyStore(std::string path, Connection connection);
  StoreResult Prepare(const char* sql, Statement* statement);
  StoreResult Failure(const char* doing) const;

  std::string path_;
  Connection connection_;
  Statement read_;
  Statement write_;
  Statement record_;
};

}  // namespace zqwflat
