// Stored bytes about to be replaced that no reader would ever give back (a review document
// whose first line is not the one the module reads): kept in a file of their own in the data
// folder, beside the error log, so that nothing is lost for good.
#pragma once

#include "zqwutil_export.h"

#include <string>
#include <string_view>

#include "zqwutil/Result.h"

namespace zqwutil {

// Writes `bytes` to a new file "zqw-replaced-client<id>-<YYYYmmdd-HHMMSS>[-n].txt" in `folder`
// (which ends with a separator), flushed to disk before it returns; *kept_at receives its path.
ZQWUTIL_API Result KeepReplacedValue(const std::string& folder, long client_id, std::string_view bytes,
                                     std::string* kept_at);

// What either family store does before a review document replaces a stored value that is no
// review document: keeps its bytes (KeepReplacedValue) and says in the error log where.
// Failed, saying which variable, when they could not be kept: the value must then stay.
ZQWUTIL_API Result KeepValueBeforeReplacing(const std::string& folder, std::string_view variable, long client_id,
                                            std::string_view bytes);

}  // namespace zqwutil
