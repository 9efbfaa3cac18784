// The one converter between Windows-1252 and UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "zqwtext/Cp1252.h"

namespace {

using zqw::text::ConversionError;
using zqw::text::Cp1252ToUtf8;
using zqw::text::Utf8ToCp1252;

// Each byte value must have a UTF-8 form that leads back to that same byte, so no two bytes may
// share one. This covers the five bytes that Windows-1252 leaves undefined as well.
TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1252ToUtf8(byte);
    const std::optional<std::string> back = Utf8ToCp1252(utf8);
    // An assertion, not an expectation: the next line dereferences the optional, which is
    // undefined behaviour when it is empty.
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(byte, *back) << "byte " << b;
  }
  // All 256 at once, in one text, as well.
  std::string all;
  // The text begins with a zero byte, so a converter that treated its input as a C string would
  // return nothing here.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(all, Utf8ToCp1252(Cp1252ToUtf8(all)).value());
}

TEST(Cp1252, KnownCharactersMapBothWays) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x80, "\u20AC"}, {0x8A, "\u0160"}, {0x93, "\u201C"}, {0x94, "\u201D"}, {0x96, "\u2013"}, {0x99, "\u2122"},
      {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xE9, "\u00E9"}, {0xFF, "\u00FF"}, {'A', "A"},       {0x1B, "\x1b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.utf8, Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte)))) << int(c.byte);
    EXPECT_EQ(std::string(1, static_cast<char>(c.byte)), Utf8ToCp1252(c.utf8).value()) << int(c.byte);
  }
  EXPECT_EQ("Caf\xE9 \x96 \x93quoted\x94", Utf8ToCp1252("Café – “quoted”").value());
  EXPECT_EQ("Café – “quoted”", Cp1252ToUtf8("Caf\xE9 \x96 \x93quoted\x94"));
}

TEST(Cp1252, TheFiveUndefinedBytesAreTheirC1ControlsAndNoOtherC1Is) {
  // The value is the same number on both sides: 0x81 becomes U+0081 and comes back as 0x81.
  // Without this the round trip of all 256 bytes could not hold.
  for (unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(unsigned{byte}, unsigned(zqw::text::Cp1252ToUnicode(byte)));
    EXPECT_EQ(byte, zqw::text::UnicodeToCp1252(byte).value());
    EXPECT_TRUE(zqw::text::IsCp1252Control(byte));
  }
  // The other C1 controls have no byte: 0x80 is the euro sign, not U+0080.
  for (char32_t c1 : {0x80u, 0x85u, 0x9Bu, 0x9Fu})
    EXPECT_FALSE(zqw::text::UnicodeToCp1252(c1).has_value()) << unsigned(c1);
  EXPECT_FALSE(zqw::text::IsCp1252Control(0x80));
  EXPECT_FALSE(zqw::text::IsCp1252Control(0x9B));  // '›', a printable character here
  // Beside those five, DEL and the range from 0x00 count as controls, while the blank at 0x20 does
  // not.
  EXPECT_TRUE(zqw::text::IsCp1252Control(0x7F));
  EXPECT_TRUE(zqw::text::IsCp1252Control(0x00));
  EXPECT_FALSE(zqw::text::IsCp1252Control(' '));
}

// Offsets count bytes of the UTF-8 input from zero. "snow " takes five bytes, so U+2603 is
// reported at 5, and U+4E2D later in the same text is not mentioned. The message quotes the
// character where it can be seen; U+009B and the direction override U+202E appear as a number
// alone.
TEST(Cp1252, CharactersOutsideAreRefusedWithTheFirstOneNamed) {
  struct Case {
    const char* utf8;
    std::size_t offset;
    char32_t character;
    const char* message;
  };
  const Case cases[] = {
      {"snow \u2603 and \u4E2D", 5, 0x2603, "'\u2603' (U+2603) is not a character of Windows-1252"},
      {"\U0001F600", 0, 0x1F600, "'\U0001F600' (U+1F600) is not a character of Windows-1252"},
      {"ok \u0100", 3, 0x100, "'\u0100' (U+0100) is not a character of Windows-1252"},
      {"csi \u009B", 4, 0x9B, "(U+009B) is not a character of Windows-1252"},  // invisible: number only
      {"rtl \u202E", 4, 0x202E, "(U+202E) is not a character of Windows-1252"},
  };
  for (const Case& c : cases) {
    ConversionError error;
    EXPECT_FALSE(Utf8ToCp1252(c.utf8, &error).has_value()) << c.utf8;
    EXPECT_EQ(ConversionError::Kind::NoSuchCharacter, error.kind);
    EXPECT_EQ(c.offset, error.offset) << c.utf8;
    EXPECT_EQ(unsigned(c.character), unsigned(error.character)) << c.utf8;
    EXPECT_EQ(c.message, error.Message());
  }
}

// The offset is that of the first byte of the bad sequence, not of the byte that spoils it: in ED
// A0 80 the second byte makes it a surrogate, yet the offset is 0.
TEST(Cp1252, TextsThatAreNotUtf8AreRefusedUnlessEitherIsAllowed) {
  struct Case {
    std::string bytes;
    std::size_t offset;
  };
  const Case cases[] = {
      {"caf\xE9", 3},           // a Windows-1252 byte
      {"\xC3", 0},              // cut short
      {"a\xC0\xAF", 1},         // overlong '/'
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"ok\x80", 2},            // a lone continuation byte
  };
  for (const Case& c : cases) {
    ConversionError error;
    EXPECT_FALSE(Utf8ToCp1252(c.bytes, &error).has_value());
    EXPECT_EQ(ConversionError::Kind::NotUtf8, error.kind);
    EXPECT_EQ(c.offset, error.offset);
    EXPECT_NE(std::string::npos, error.Message().find("is not UTF-8")) << error.Message();
    // Where a file may be either, such a text is Windows-1252 already.
    EXPECT_EQ(c.bytes, zqw::text::Utf8OrCp1252ToCp1252(c.bytes).value());
  }
  EXPECT_EQ("byte 0xE9 at offset 3 is not UTF-8", [] {
    ConversionError error;
    Utf8ToCp1252("caf\xE9", &error);
    return error.Message();
  }());
  // Valid UTF-8 is still converted there, and still refused for a character it lacks.
  EXPECT_EQ("\xE9", zqw::text::Utf8OrCp1252ToCp1252("\u00E9").value());
  // The snowman is E2 98 83 in UTF-8, three bytes that are also Windows-1252 characters. Since the
  // text is valid UTF-8, it must be refused rather than passed through as those three.
  EXPECT_FALSE(zqw::text::Utf8OrCp1252ToCp1252("\u2603").has_value());
  // An empty text is a success with an empty result; value() would throw if it were reported as a
  // failure.
  EXPECT_EQ("", Utf8ToCp1252("").value());
}

}  // namespace
