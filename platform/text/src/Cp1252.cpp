/*
 * Converts text between Windows-1252 and UTF-8 in both directions and words the error when a text
 * cannot be converted. Towards UTF-8, runs of ASCII are copied whole and each higher byte is
 * looked up in a table built at compile time. Towards Windows-1252, one character at a time is
 * decoded, checked and mapped back to a byte, and the first fault ends the conversion. Nothing
 * here keeps state between calls.
 */
#include "zqwtext/Cp1252.h"

#include <cstdio>

namespace zqw::text {
namespace {

std::string code_point_name(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

}  // namespace

// Picks the shortest form by range and does not check for surrogates or values past U+10FFFF, so
// the caller must pass a valid character. U+20AC falls in the three-byte branch and gives E2 82
// AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// The UTF-8 bytes of each byte from 0x80 up: two, or three for the characters past U+07FF.
struct HighByteUtf8 {
  unsigned char length;
  char bytes[3];
};

// Meant for bytes from 0x80 up. Three bytes are enough because every character in the table lies
// below U+10000.
constexpr HighByteUtf8 EncodeHigh(unsigned char byte) {
  const char32_t c = Cp1252ToUnicode(byte);
  if (c < 0x800) return {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
  return {3,
          {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
           static_cast<char>(0x80 | (c & 0x3F))}};
}

constexpr auto kHighByteUtf8 = [] {
  struct Table {
    HighByteUtf8 of[128];
  } table{};
  // The counter is wider than a byte: an unsigned char would wrap from 0xFF to 0 and the loop
  // would never end.
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) table.of[byte - 0x80] = EncodeHigh(static_cast<unsigned char>(byte));
  return table;
}();

// The length of the run of ASCII bytes that starts the text.
std::size_t AsciiRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && static_cast<unsigned char>(text[n]) < 0x80) ++n;
  return n;
}

}  // namespace

void AppendCp1252AsUtf8(std::string& out, std::string_view text) {
  std::size_t ascii = AsciiRun(text);
  if (ascii == text.size()) {
    out.append(text);
    return;
  }
  // At the top of each pass `ascii` is the length of the ASCII run that starts `text`; it is 0 on
  // the first pass when the text opens with a high byte. `text` must not view `out`, whose buffer
  // may move as it grows.
  while (!text.empty()) {
    out.append(text.data(), ascii);
    text.remove_prefix(ascii);
    while (!text.empty() && static_cast<unsigned char>(text.front()) >= 0x80) {
      const HighByteUtf8& utf8 = kHighByteUtf8.of[static_cast<unsigned char>(text.front()) - 0x80];
      out.append(utf8.bytes, utf8.length);
      text.remove_prefix(1);
    }
    ascii = AsciiRun(text);
  }
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::size_t high = 0;
  // The shift gives 1 for a byte from 0x80 up and 0 for ASCII.
  for (const char ch : text) high += static_cast<unsigned char>(ch) >> 7;
  std::string out;
  out.reserve(text.size() + 2 * high);  // at most three bytes for each byte from 0x80
  AppendCp1252AsUtf8(out, text);
  return out;
}

// `at` must be below text.size(), since the lead byte is read unchecked. `character` is written
// only on success.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length;
  char32_t code;
  char32_t minimum;
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // Checked before the loop so that a sequence cut off by the end of the text is never read past
  // it.
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // `minimum` catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must
  // reach.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  character = code;
  return length;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8, ConversionError* error) {
  std::string out;
  // Each character takes at least one UTF-8 byte and yields exactly one here, so the result never
  // outgrows this.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t character = 0;
    const std::size_t length = DecodeUtf8(utf8, at, character);
    if (length == 0) {
      // The byte reported is the one that starts the bad sequence, even if a later byte of it is
      // at fault.
      if (error != nullptr) *error = {ConversionError::Kind::NotUtf8, at, 0, static_cast<unsigned char>(utf8[at])};
      return std::nullopt;
    }
    const std::optional<unsigned char> byte = UnicodeToCp1252(character);
    if (!byte) {
      if (error != nullptr) *error = {ConversionError::Kind::NoSuchCharacter, at, character, 0};
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
    at += length;
  }
  return out;
}

std::optional<std::string> Utf8OrCp1252ToCp1252(std::string_view text, ConversionError* error) {
  // The whole text is tested before any of it is converted, so a stray 0xE9 after a valid snowman
  // still makes it Windows-1252 instead of an error about the snowman.
  for (std::size_t at = 0; at < text.size();) {
    char32_t character = 0;
    const std::size_t length = DecodeUtf8(text, at, character);
    if (length == 0) return std::string(text);
    at += length;
  }
  return Utf8ToCp1252(text, error);
}

std::string ConversionError::Message() const {
  if (kind == Kind::NotUtf8) {
    char text[64];
    std::snprintf(text, sizeof text, "byte 0x%02X at offset %zu is not UTF-8", static_cast<unsigned>(byte), offset);
    return text;
  }
  std::string shown;
  // A character that shows nothing (a control, a format character) is named by its number only.
  const bool visible = character >= 0xA0 && !(character >= 0x2000 && character <= 0x206F) &&
                       !(character >= 0xFE00 && character <= 0xFE0F) && character != 0xFEFF;
  if (visible) {
    shown = "'";
    AppendUtf8(shown, character);
    shown += "' ";
  }
  return shown + "(" + code_point_name(character) + ") is not a character of Windows-1252";
}

}  // namespace zqw::text
