// The security file security.db of a data folder (SQLite): the users table and the header
// table that holds the master password,
//   header(id INTEGER PRIMARY KEY CHECK (id = 1), master_salt BLOB, master_digest BLOB).
// A file made by an outside tool may lack the header table: it has no master password.
#pragma once

#include <memory>
#include <string>

#include "Sqlite.h"
#include "zqwutil/SecurityStore.h"

namespace zqwutil::detail {

enum class FileAccess { kRead, kWrite };

class SecurityFileStore final : public SecurityStore {
 public:
  // Creates the file of `folder` with its tables; an existing file keeps its users.
  static Result Create(const std::string& folder);
  // Opens the existing file of `folder`, read-only for kRead; never creates one. The error
  // says "PATH: no security file" when there is none, and is also given for a file without
  // a users table.
  static Result Open(const std::string& folder, FileAccess access, std::unique_ptr<SecurityFileStore>* store);

  std::string Name() const override { return path_; }
  Result Find(const std::string& code, std::optional<StoredUser>* user) override;
  Result CountUsers(long long* count) override;
  Result Add(const StoredUser& user, AddMode mode, AddOutcome* outcome) override;
  Result ReadMaster(std::optional<StoredMaster>* master) override;
  Result WriteMaster(const StoredMaster& master, MasterMode mode, bool* written) override;

 private:
  SecurityFileStore(std::string path, Database db) : path_(std::move(path)), db_(std::move(db)) {}
  Result Failure(const std::string& doing) const;

  std::string path_;
  Database db_;     // declared before the statement, so it is closed after it
  Statement find_;  // prepared at the open, kept for the review list's many rows
};

}  // namespace zqwutil::detail
