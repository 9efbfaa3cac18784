// The PostgreSQL client is a plugin of its own (libzqwflat_pg.so), loaded the first time a
// store on a server is used: a process whose store is the SQLite default never loads libpq
// and what it brings (TLS, Kerberos, LDAP...). The plugin lies beside the host libraries, in
// the build tree as in the installed tree, and is found there, not on the search path. It is
// loaded once and stays loaded: the stores it made live as long as the process.
#pragma once

#include <string>

#include "zqwutil_export.h"

namespace zqwutil {

// Where the plugin is looked for: beside the library holding this function.
ZQWUTIL_API std::string ServerPluginPath();

// The address of the plugin's entry `name`, loading the plugin first if needed; null with a
// one-line *error when the plugin cannot be loaded, is of another version than this program,
// or lacks the entry.
ZQWUTIL_API const void* ServerPluginEntry(const char* name, std::string* error);

}  // namespace zqwutil
