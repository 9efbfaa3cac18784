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
#include "zqwutil/LocalTime.h"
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

// The review document's variable, and the 45 bytes every review document begins with in its
// stored form (double quotes as bars; an outside tool may have written the quotes).
constexpr std::string_view kReviewVariable = "ZQFIELDREVIEW";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

// Whether a stored value must be kept before it is replaced: a review document that is none
// (its first bytes, bars read as quotes, are not the declaration) is treated as absent by the
// review module, so its bytes would be gone for good. `start` is the value's beginning (at
// least the declaration's length of it, or all of it); `length` the whole value's.
inline bool ReplacingLosesUnreadBytes(const VariableKey& key, std::string_view start, std::size_t length) {
  if (key.name != kReviewVariable || length == 0) return false;
  if (start.size() < kDeclaration.size()) return true;
  for (std::size_t i = 0; i < kDeclaration.size(); ++i) {
    const char byte = start[i] == '|' ? '"' : start[i];
    if (byte != kDeclaration[i]) return true;
  }
  return false;
}

// The local time an audit event is recorded with.
inline std::string RecordedAtNow() { return zqwutil::LocalTimeText("%Y-%m-%d %H:%M:%S"); }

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
