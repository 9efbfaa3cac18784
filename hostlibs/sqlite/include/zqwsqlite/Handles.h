// Owning handles of SQLite objects, shared by the host libraries that keep SQLite files (the
// family store and the security file): a connection closes and a statement finalises when its
// handle goes, on every path. The helpers below make every value reach SQL as a bound
// parameter; only fixed schema text is ever run unbound.
#pragma once

#include <sqlite3.h>
#include <memory>
#include <string>
#include <string_view>

namespace zqwsqlite {

struct CloseConnection {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Leaves a kept statement ready for its next use (also after an error) whatever path leaves
// the scope.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// Prepares one statement; null with `error` set when it cannot.
inline Statement Prepare(sqlite3* db, std::string_view sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Statement(raw);
}

inline bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}
inline bool BindBlob(sqlite3_stmt* statement, int index, const void* data, size_t size) {
  return sqlite3_bind_blob(statement, index, data, static_cast<int>(size), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Runs SQL without parameters (schema statements only).
inline bool Execute(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
  }
  return true;
}

}  // namespace zqwsqlite
