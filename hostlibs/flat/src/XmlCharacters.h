// Which 8-bit characters the element writer may put where, and how it maps the ones XML
// cannot hold. The document declares ISO-8859-1, so a byte is the Latin-1 character of that
// code; only the control characters XML 1.0 excludes, and bytes that cannot stand in a name,
// need a mapping. The reader undoes each mapping exactly.
#pragma once

#include <cstdint>

namespace zqwflat {

// Control bytes that XML 1.0 cannot hold, not even as character references (every byte
// below 32 except tab, line feed and carriage return).
constexpr bool IsExcludedControl(unsigned char byte) {
  return byte != 0 && byte < 32 && byte != '\t' && byte != '\n' && byte != '\r';
}

// Such a byte n travels as the private-use character U+E000 + n.
constexpr std::uint32_t kControlCarrierBase = 0xE000;

constexpr bool IsNameStartByte(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_' ||
         (byte >= 0xC0 && byte <= 0xD6) || (byte >= 0xD8 && byte <= 0xF6) || byte >= 0xF8;
}

// The colon is left out on purpose: a name with a colon is read as a namespace prefix by
// namespace-aware readers.
constexpr bool IsNameByte(unsigned char byte) {
  return IsNameStartByte(byte) || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == 0xB7;
}

// The byte a character reference stands for, or '?' for a character no 8-bit text holds.
constexpr char ByteOfCodePoint(std::uint32_t code_point) {
  if (code_point >= 1 && code_point <= 0xFF) return static_cast<char>(code_point);
  if (code_point > kControlCarrierBase && code_point < kControlCarrierBase + 32) {
    return static_cast<char>(code_point - kControlCarrierBase);
  }
  return '?';
}

// The text a name is written as when it is empty (a valid name no other text encodes to).
constexpr const char kEmptyNameForm[] = "_x_";

}  // namespace zqwflat
