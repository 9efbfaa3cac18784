// The family store and audit log on an office's PostgreSQL server (see PgSchema.h for the
// tables). Every value and name goes as a bound parameter; values are bytea, kept byte for
// byte; names and audit texts travel as Windows-1252 text.
//
// A write is one statement that stores the value, raises its version and inserts the audit
// events only when the value was stored, so it commits whole or not at all. It is a
// compare-and-swap like the SQLite store's: the version this connection last read of the
// variable must still be the stored one, else the write is refused as a conflict and nothing
// is stored or recorded. A review document whose stored value is no review document is
// first kept in a file of the data folder, inside a transaction that holds the row.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "PgConnection.h"
#include "PgSession.h"
#include "StoreBackend.h"

namespace zqwflat {

class PgFamilyStore final : public StoreBackend {
 public:
  // Connects (or shares the process's session, PgSession.h) and checks that the server holds
  // a family store (`zqwrev init --store URI` makes one); nothing is created here.
  static StoreResult Open(const std::string& uri, std::unique_ptr<PgFamilyStore>* store);

  StoreResult Read(const VariableKey& key, char* buffer, std::size_t capacity, std::size_t* size) override;
  StoreResult Write(const VariableKey& key, std::string_view value, const std::vector<AuditEvent>& events) override;
  StoreResult Record(const AuditEvent& event) override;

 private:
  using Remembered = std::tuple<long, int, long, std::string>;
  struct VersionRead {
    long long version = 0;
    bool keep_old_value = false;  // the value read is a review variable's that is no review document
  };

  explicit PgFamilyStore(std::shared_ptr<PgSession> session);
  // Stores the value and the events in one statement; *stored is false when the stored
  // version was not `expected` (given).
  StoreResult StoreValue(const VariableKey& key, std::string_view value, const std::vector<AuditEvent>& events,
                         const long long* expected, long long* new_version, bool* stored);
  StoreResult WriteKeepingOldValue(const VariableKey& key, std::string_view value,
                                   const std::vector<AuditEvent>& events, const VersionRead* read_before,
                                   long long* new_version);
  StoreResult ConflictOf(const VariableKey& key) const;

  std::shared_ptr<PgSession> session_;
  PgConnection* connection_;  // the session's
  std::map<Remembered, VersionRead> versions_read_;
};

}  // namespace zqwflat
