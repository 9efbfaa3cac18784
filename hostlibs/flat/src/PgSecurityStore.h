// The users and the master password on the office's PostgreSQL server (tables users and
// security_header, PgSchema.h): the security data every workstation of the office shares.
// Values go as bound parameters, salts and digests as bytea byte for byte, codes and names as
// Windows-1252 text. Connected once and kept; its calls may come from several threads, so
// each runs alone on the connection.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "PgConnection.h"
#include "zqwutil/SecurityStore.h"

namespace zqwflat {

class PgSecurityStore final : public zqwutil::SecurityStore {
 public:
  // Connects and checks that the server holds the store's tables of this layout.
  static zqwutil::Result Open(const std::string& uri, std::unique_ptr<zqwutil::SecurityStore>* store);

  std::string Name() const override { return connection_->description(); }
  zqwutil::Result Find(const std::string& code, std::optional<zqwutil::StoredUser>* user) override;
  zqwutil::Result CountUsers(long long* count) override;
  zqwutil::Result Add(const zqwutil::StoredUser& user, zqwutil::AddMode mode, zqwutil::AddOutcome* outcome) override;
  zqwutil::Result ReadMaster(std::optional<zqwutil::StoredMaster>* master) override;
  zqwutil::Result WriteMaster(const zqwutil::StoredMaster& master, zqwutil::MasterMode mode, bool* written) override;

 private:
  explicit PgSecurityStore(std::unique_ptr<PgConnection> connection) : connection_(std::move(connection)) {}
  // Runs one statement, connecting again first when the connection was lost.
  StoreResult Run(const char* sql, const std::vector<PgParameter>& parameters, const char* doing, PgResult* result);

  std::mutex mutex_;
  std::unique_ptr<PgConnection> connection_;
};

}  // namespace zqwflat
