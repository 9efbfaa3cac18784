// The module's texts are Windows-1252; what the command line prints is UTF-8. The conversion
// happens here, at the command line's edge, and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace zqwcli {

// Every byte as its Windows-1252 character, in UTF-8. The five bytes 1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same number, as Windows does.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace zqwcli
