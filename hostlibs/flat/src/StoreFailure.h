// What went wrong in a SQLite call, said the way a person running the program needs to hear
// it (the disk is full, another process holds the lock, ...), with SQLite's own words after.
#pragma once

#include <string>

#include <sqlite3.h>

namespace zqwflat {

// "<doing> <path>: <cause> (<SQLite's message>)"; the cause is left out when SQLite's code
// has no plainer name.
std::string DescribeFailure(sqlite3* connection, const std::string& doing, const std::string& path);

}  // namespace zqwflat
