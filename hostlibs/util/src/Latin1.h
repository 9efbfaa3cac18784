// Texts of the host's files are 8-bit ISO-8859-1; descriptions are usually written as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zqwutil::detail {

// Valid UTF-8 is converted to ISO-8859-1 (false, with `bad` set to the character, when a
// character lies beyond U+00FF); anything else is taken as 8-bit text as it stands.
bool ToLatin1(std::string_view text, std::string& out, std::string& bad);

}  // namespace zqwutil::detail
