// The tables of family.db: checked before anything is changed, then set up or upgraded.
#pragma once

#include <string>

#include <sqlite3.h>

#include "StoreResult.h"

namespace zqwflat {

// Checks the tables of the open database and refuses, changing nothing, a file whose
// client_vars, audit_events or client_var_versions has columns other than ours. Then switches
// the journal to WAL and creates missing tables (client_var_versions is new to files made
// before several processes shared them), changing nothing that is already so (a read-only file that needs nothing
// opens). Other processes setting up the same file at the same time are waited for.
StoreResult SetUpSchema(sqlite3* connection, const std::string& path);

}  // namespace zqwflat
