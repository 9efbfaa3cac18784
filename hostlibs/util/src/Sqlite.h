// How the security file opens its SQLite database; the handles and the statement helpers are
// the host libraries' shared ones.
#pragma once

#include <string>

#include "zqwsqlite/Handles.h"

#include "zqwutil/PrivateFiles.h"

namespace zqwutil::detail {

using Database = zqwsqlite::Connection;
using zqwsqlite::BindBlob;
using zqwsqlite::BindText;
using zqwsqlite::Execute;
using zqwsqlite::Prepare;
using zqwsqlite::Statement;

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
  const int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) {
    error = path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return nullptr;
  }
  sqlite3_busy_timeout(db.get(), 5000);
  return db;
}

}  // namespace zqwutil::detail
