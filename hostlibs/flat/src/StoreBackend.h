// What the C interface of the store library needs of a family store, whichever database
// keeps it: the embedded SQLite file of the data folder (FamilyStore) or an office's
// PostgreSQL server (PgFamilyStore). Both keep the same tables with the same meaning and
// give the same guarantees: one transaction per write together with its audit events, and a
// write refused as a conflict when the variable changed since this connection read it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "StoreResult.h"
#include "zqwutil/ReplacedValues.h"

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

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;

  // The variable's value: *size receives its length (0 when absent) and, when it fits, the
  // bytes go to the start of `buffer` (no terminator). Nothing is copied when it does not.
  // Remembers the version read, for the next Write of the variable.
  virtual StoreResult Read(const VariableKey& key, char* buffer, std::size_t capacity, std::size_t* size) = 0;
  // Replaces the variable's value and records `events` with it, in one transaction; refused
  // as a conflict (nothing stored, nothing recorded) when the variable changed since this
  // connection read it.
  virtual StoreResult Write(const VariableKey& key, std::string_view value, const std::vector<AuditEvent>& events) = 0;
  // Appends one audit event stamped with the local time, in a transaction of its own.
  virtual StoreResult Record(const AuditEvent& event) = 0;
};

// Before a value that is no review document is replaced, its bytes are kept in a file of
// `folder` named by the client and the time, and the error log says where. Failed when they
// could not be kept: the value must then stay as it is.
inline StoreResult KeepValueBeforeReplacing(const std::string& folder, const VariableKey& key, std::string_view bytes) {
  const zqwutil::Result kept = zqwutil::KeepValueBeforeReplacing(folder, key.name, key.client_id, bytes);
  return kept ? StoreResult::Ok() : StoreResult::Failed(kept.error());
}

}  // namespace zqwflat
