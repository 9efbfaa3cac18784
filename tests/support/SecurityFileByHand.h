// A security file made with plain SQLite, as an outside tool or the host's user administration
// makes it: the users table is all it needs. Nothing of the host's security code is used.
#pragma once

#include <string>

#include "OutsideSqlite.h"

inline constexpr const char* kSecurityUsersTable =
    "CREATE TABLE users(code TEXT PRIMARY KEY, name TEXT, rights INTEGER, salt BLOB, pw_hash BLOB);";

// Makes the file at `path` with the users table, then runs `rows` (INSERT statements) on it;
// "" when made, else SQLite's message.
inline std::string MakeSecurityFileByHand(const std::string& path, const std::string& rows) {
  return OutsideSqlite(path, OutsideSqlite::Mode::kCreate).Run(kSecurityUsersTable + rows);
}
