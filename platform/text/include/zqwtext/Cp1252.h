// Windows-1252 <-> Unicode. Every text inside the module, the host libraries and the store is
// Windows-1252; the edges of the program (command-line arguments, scripts, terminal answers,
// everything printed, text handed to Pango) speak UTF-8. This is the only place that knows
// how the two map.
//
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// C1 control characters of the same value (U+0081...), as Windows' own conversion has them:
// every byte has exactly one character and comes back as itself. Every other character from
// U+0080 to U+009F has no byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zqw::text {

// The characters of the bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
inline constexpr char16_t kCp1252HighCharacters[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Unicode character of one Windows-1252 byte.
constexpr char32_t Cp1252ToUnicode(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kCp1252HighCharacters[byte - 0x80] : byte;
}

// The Windows-1252 byte of a character; nullopt when the code page has none.
constexpr std::optional<unsigned char> UnicodeToCp1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<unsigned char>(character);
  for (unsigned i = 0; i < 32; ++i)
    if (kCp1252HighCharacters[i] == character) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// True for the bytes whose characters are control characters (C0, DEL and the C1 controls of
// the five undefined bytes): the ones a terminal may act on instead of showing.
constexpr bool IsCp1252Control(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0 && kCp1252HighCharacters[byte - 0x80] < 0xA0);
}

// The UTF-8 form of a Windows-1252 text. Never fails: every byte has a character.
std::string Cp1252ToUtf8(std::string_view text);
// The same, added to the end of `out` (a text of ASCII only is copied as it is).
void AppendCp1252AsUtf8(std::string& out, std::string_view text);
void AppendUtf8(std::string& out, char32_t character);

// Why a UTF-8 text could not become Windows-1252.
struct ConversionError {
  enum class Kind { NotUtf8, NoSuchCharacter };
  Kind kind = Kind::NotUtf8;
  std::size_t offset = 0;  // the byte offset, in the UTF-8 text, of the first fault
  char32_t character = 0;  // NoSuchCharacter: the character Windows-1252 lacks
  unsigned char byte = 0;  // NotUtf8: the first byte that is not UTF-8

  // For a person: "'☃' (U+2603) is not a character of Windows-1252", or
  // "byte 0xE9 at offset 3 is not UTF-8".
  std::string Message() const;
};

// The Windows-1252 form of a UTF-8 text; nullopt, with `error` (when given) naming the first
// fault, when the text is not UTF-8 or holds a character Windows-1252 lacks. Nothing is ever
// replaced silently.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8, ConversionError* error = nullptr);

// For files that may be written in either: valid UTF-8 is converted as above (failing on a
// character Windows-1252 lacks); a text that is not UTF-8 is taken as Windows-1252 already.
std::optional<std::string> Utf8OrCp1252ToCp1252(std::string_view text, ConversionError* error = nullptr);

// Decodes the UTF-8 sequence at text[at]: its length, with the character in `character`, or 0
// when the bytes there are no valid UTF-8 (overlong forms, surrogates and values past
// U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& character);

}  // namespace zqw::text
