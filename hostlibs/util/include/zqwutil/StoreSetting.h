// Where the host keeps its store: the setting ZQW_STORE (`--store` on the command line), read
// by the family store and by the security functions alike, so that both always agree.
// Absent, empty or a path: SQLite files of the data folder (family.db, security.db); a
// `postgresql://` (or `postgres://`) URI: the office's PostgreSQL server, the PG* environment
// filling in what the URI leaves out.
#pragma once

#include <string>

#include "zqwutil_export.h"

namespace zqwutil {

// $ZQW_STORE now, read at each call; empty when unset.
ZQWUTIL_API std::string StoreSetting();
// Whether a store setting names a PostgreSQL server rather than an SQLite file.
ZQWUTIL_API bool IsServerStoreSetting(const std::string& setting);

}  // namespace zqwutil
