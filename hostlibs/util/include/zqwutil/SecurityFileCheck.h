// Whether the security file of a data folder can be read at all, so that a host can tell a
// person "the security file cannot be read" rather than "you lack the right" when a rights
// check answers no.
#pragma once

#include "zqwutil_export.h"

#include <string>

#include "zqwutil/Result.h"

namespace zqwutil {

// Ok when no security data applies (SecurityAdmitsEveryone) or when the users table (the
// folder's, or the server's) can be read; otherwise the failure says why, in one line.
ZQWUTIL_API Result CheckSecurityFileReadable(const std::string& folder);

}  // namespace zqwutil
