// Owning handles for SQLite connections and statements, and the few calls the library makes
// through them. Every value reaches SQL as a bound parameter.
#pragma once

#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>

#include "zqwutil/PrivateFiles.h"

namespace zqwutil::detail {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

enum class OpenMode { ReadOnly, ReadWriteCreate };

// Opens the database file; null with `error` set when it cannot. A read-only open never
// creates the file; a file it creates is the owner's only (PrivateFiles.h).
inline Database OpenDatabase(const std::string& path, OpenMode mode, std::string& error) {
  if (mode == OpenMode::ReadWriteCreate) {
    if (Result made = EnsurePrivateFile(path); !made) {
      error = made.error();
      return nullptr;
    }
  }
  sqlite3* raw = nullptr;
  const int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                                               : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) {
    error = path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return nullptr;
  }
  sqlite3_busy_timeout(db.get(), 5000);
  return db;
}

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

}  // namespace zqwutil::detail
