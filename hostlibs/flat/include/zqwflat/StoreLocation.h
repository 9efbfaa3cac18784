// Where the family store, the audit log and their versions are kept: the host setting
// ZQW_STORE. Absent or empty, the SQLite file family.db of the data folder; a path, that
// SQLite file; a `postgresql://` (or `postgres://`) URI, the office's PostgreSQL server it
// names, the PG* environment filling in what the URI leaves out (`postgresql://` alone takes
// everything from there). A URI never holds a password: a password file (`passfile=FILE`,
// ~/.pgpass) or the server's own authentication gives it.
#pragma once

#include <string>

#include "zqwflat_export.h"
#include "zqwutil/Result.h"

namespace zqwflat {

// The setting in effect now ($ZQW_STORE, read at each call).
ZQWFLAT_API std::string StoreSetting();
ZQWFLAT_API bool IsServerStore(const std::string& setting);
// Creates the family store's tables on the server the URI names, or checks those already
// there; safe to run from several workstations at once. The error is one line and does not
// repeat the URI.
ZQWFLAT_API zqwutil::Result CreateServerStore(const std::string& uri);

}  // namespace zqwflat
