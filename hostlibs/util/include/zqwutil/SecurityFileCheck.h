// Whether the security file of a data folder can be read at all, so that a host can tell a
// person "the security file cannot be read" rather than "you lack the right" when a rights
// check answers no.
#pragma once

#include "zqwutil_export.h"

#include <string>

#include "zqwutil/Result.h"

namespace zqwutil {

// Ok when the folder has no security file (its single local user holds every right) or when
// its users table can be read; otherwise the failure says why.
ZQWUTIL_API Result CheckSecurityFileReadable(const std::string& folder);

}  // namespace zqwutil
