// Windows-1252 to UTF-8, for handing 8-bit texts to Pango (never through its markup parser).
#pragma once

#include <string>
#include <string_view>

namespace zqw::gdi {

// Appends the UTF-8 form of `text` to `out`. The five bytes that Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D), NUL and the control characters other than TAB
// become U+FFFD, a visible placeholder; TAB becomes a space. One byte always gives one
// character, so byte offsets map one-to-one onto characters.
void AppendUtf8(std::string& out, std::string_view text);
std::string ToUtf8(std::string_view text);
// The Unicode code point shown for one byte.
char32_t CodePoint(unsigned char byte);

}  // namespace zqw::gdi
