#include "zqwutil/SecurityFileCheck.h"

#include <unistd.h>

#include "Sqlite.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwutil {

Result CheckSecurityFileReadable(const std::string& folder) {
  const std::string path = SecurityFilePath(folder);
  if (::access(path.c_str(), F_OK) != 0) return Result::Ok();
  std::string error;
  detail::Database db = detail::OpenDatabase(path, detail::OpenMode::ReadOnly, error);
  if (!db) return Result::Fail("the security file " + error + " cannot be opened");
  detail::Statement query = detail::Prepare(db.get(), "SELECT code, rights FROM users LIMIT 1", error);
  if (!query) return Result::Fail("the security file " + path + " cannot be read: " + error);
  const int status = sqlite3_step(query.get());
  if (status != SQLITE_ROW && status != SQLITE_DONE)
    return Result::Fail("the security file " + path + " cannot be read: " + sqlite3_errmsg(db.get()));
  return Result::Ok();
}

}  // namespace zqwutil
