// Telling a server store setting from a file one, in every build (also the ones without a
// PostgreSQL client, which refuse a server setting rather than take it for a file name).
#pragma once

#include <string>

namespace zqwflat {

// Whether a store setting names a PostgreSQL server rather than an SQLite file.
bool IsServerLocation(const std::string& location);

}  // namespace zqwflat
