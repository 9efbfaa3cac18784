/*
 * Converts text to ISO-8859-1 in one pass, decoding each UTF-8 sequence strictly. The first
 * invalid sequence means the whole text is taken as 8-bit already and copied unchanged. The
 * caller's bad string carries state through the loop and must be empty on entry.
 */
#include "Latin1.h"

namespace zqwutil::detail {
namespace {

// Decodes one UTF-8 sequence at text[at]; its length, or 0 when it is not valid UTF-8.
size_t decode(std::string_view text, size_t at, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length;
  char32_t minimum;
  if (lead < 0x80) { code = lead; return 1; }
  if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; minimum = 0x10000; }
  else return 0;
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past U+10FFFF: C0 80 decodes to 0, below the
  // minimum of 0x80 for two bytes.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool ToLatin1(std::string_view text, std::string& out, std::string& bad) {
  std::string converted;
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = decode(text, at, code);
    if (length == 0) {  // not UTF-8: the text is 8-bit already
      out.assign(text);
      bad.clear();
      return true;
    }
    // Scanning goes on after a character that does not fit, since a later invalid sequence still
    // makes the text 8-bit.
    if (code > 0xFF && bad.empty()) bad.assign(text.substr(at, length));
    converted += static_cast<char>(static_cast<unsigned char>(code & 0xFF));
    at += length;
  }
  if (!bad.empty()) return false;
  out = std::move(converted);
  return true;
}

}  // namespace zqwutil::detail
