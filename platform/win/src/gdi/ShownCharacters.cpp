/*
 * Turns Windows-1252 bytes into UTF-8 one at a time, copying printable ASCII straight through and
 * sending every other byte through CodePoint.
 */
#include "gdi/ShownCharacters.h"

#include "zqwtext/Cp1252.h"

namespace zqw::gdi {

char32_t CodePoint(unsigned char byte) {
  if (byte == '\t') return U' ';
  if (text::IsCp1252Control(byte)) return 0xFFFD;
  return text::Cp1252ToUnicode(byte);
}

void AppendUtf8(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + text.size() / 2);
  for (const char ch : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F) out += ch;
    else text::AppendUtf8(out, CodePoint(byte));
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

}  // namespace zqw::gdi
