// The users and the master password on the office's PostgreSQL server (tables users and
// security_header, PgSchema.h): the security data every workstation of the office shares.
// Values go as bound parameters, salts and digests as bytea byte for byte, codes and names as
// Windows-1252 text. It shares the process's session on the server with the family store
// (PgSession.h); each call holds the session's lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "PgConnection.h"
#include "PgSession.h"
#include "zqwutil/SecurityStore.h"

namespace zqwflat {

class PgSecurityStore final : public zqwutil::SecurityStore {
 public:
  // Connects (or shares the process's session) and checks that the server holds the store's
  // tables of this layout.
  static zqwutil::Result Open(const std::string& uri, std::unique_ptr<zqwutil::SecurityStore>* store);

  std::string Name() const override { return session_->connection->description(); }
  zqwutil::Result Find(const std::string& code, std::optional<zqwutil::StoredUser>* user) override;
  zqwutil::Result CountUsers(long long* count) override;
  zqwutil::Result Add(const zqwutil::StoredUser& user, zqwutil::AddMode mode, zqwutil::AddOutcome* outcome) override;
  zqwutil::Result ReadMaster(std::optional<zqwutil::StoredMaster>* master) override;
  zqwutil::Result WriteMaster(const zqwutil::StoredMaster& master, zqwutil::MasterMode mode, bool* written) override;

 private:
  explicit PgSecurityStore(std::shared_ptr<PgSession> session)
      : session_(std::move(session)), connection_(session_->connection.get()) {}
  // Runs one statement, connecting again first when the connection was lost.
  StoreResult Run(const char* sql, const std::vector<PgParameter>& parameters, const char* doing, PgResult* result);

  std::shared_ptr<PgSession> session_;
  PgConnection* connection_;  // the session's
};

}  // namespace zqwflat
