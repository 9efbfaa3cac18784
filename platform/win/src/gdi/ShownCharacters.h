// The characters Pango is given for 8-bit Windows-1252 texts (never through its markup
// parser): the code page's own characters, except that what a device context cannot show
// becomes a visible placeholder.
#pragma once

#include <string>
#include <string_view>

namespace zqw::gdi {

// Appends the UTF-8 form of `text` to `out`. NUL, the control characters other than TAB and
// the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD;
// TAB becomes a space. One byte always gives one character, so byte offsets map one-to-one
// onto characters.
void AppendUtf8(std::string& out, std::string_view text);
std::string ToUtf8(std::string_view text);
// The Unicode code point shown for one byte.
char32_t CodePoint(unsigned char byte);

}  // namespace zqw::gdi
