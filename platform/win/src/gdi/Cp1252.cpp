/*
 * Turns Windows-1252 bytes into UTF-8 one byte at a time: a byte is first mapped to a code point,
 * by table for 0x80 to 0x9F, and then encoded in one to three bytes.
 */
#include "gdi/Cp1252.h"

namespace zqw::gdi {
namespace {

constexpr char32_t kPlaceholder = 0xFFFD;

// 0x80..0x9F, where Windows-1252 differs from Latin-1; 0 marks the unassigned bytes.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void append_code_point(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes are enough because no mapped value exceeds 0xFFFD. The euro sign, byte 0x80, is
    // 0x20AC and becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t CodePoint(unsigned char byte) {
  if (byte == '\t') return U' ';
  if (byte < 0x20 || byte == 0x7F) return kPlaceholder;
  if (byte >= 0x80 && byte < 0xA0) {
    char32_t c = kHighControls[byte - 0x80];
    return c ? c : kPlaceholder;
  }
  return byte;
}

void AppendUtf8(std::string& out, std::string_view text) {
  // The extra half is only an estimate; text rich in three-byte characters makes the string grow
  // further.
  out.reserve(out.size() + text.size() + text.size() / 2);
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Printable ASCII is the same in UTF-8 and skips the mapping.
    if (byte >= 0x20 && byte < 0x7F)
      out += ch;
    else
      append_code_point(out, CodePoint(byte));
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

}  // namespace zqw::gdi
