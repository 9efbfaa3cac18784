// Writing a whole file so that readers see the old file or the new one, never a mix: the
// bytes go to a temporary file beside it, are flushed to disk, and the temporary file is then
// renamed over the target. The file gets `mode`.
#pragma once

#include <string>

#include "zqwutil/Result.h"

namespace zqwutil::detail {

Result WriteFileAtomically(const std::string& path, const std::string& bytes, unsigned mode = 0644);

}  // namespace zqwutil::detail
