// The colour value of a font tag: quote and '#' skipping, the digit rule, and the bound of the
// text (the given length or a NUL). Inputs sit in exact-size heap buffers for AddressSanitizer.
#include "controls/HtmlColour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct ColourCase {
  std::string text;  // the characters after "color="
  COLORREF expected;
};

class HtmlColourTable : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HtmlColourTable, ReadsTheColour) {
  const std::string& text = GetParam().text;
  auto buffer = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(buffer.get(), text.data(), text.size());
  EXPECT_EQ(ParseHtmlColour(buffer.get(), static_cast<int>(text.size())), GetParam().expected) << text;
}

const ColourCase kColours[] = {
    {"'#0000bb'>", RGB(0, 0, 187)},
    {"\"#A0a0Ff\"", RGB(0xa0, 0xa0, 0xff)},
    {"#ff0000>", RGB(255, 0, 0)},
    {"102030", RGB(0x10, 0x20, 0x30)},
    {"'102030'", RGB(0x10, 0x20, 0x30)},
    // Not a digit: 0, wherever it stands.
    {"#ff00zz", RGB(255, 0, 0)},
    {"red", RGB(0x0e, 0xd0, 0x00)},
    {"''#112233", RGB(0x00, 0x11, 0x22)},  // one quote only; the second counts as a digit 0
    {"##112233", RGB(0x01, 0x12, 0x23)},   // one '#' only
    {"#1>abcde", RGB(0x10, 0xab, 0xcd)},   // six characters, whatever they are
    // Past the end: 0.
    {"#ff", RGB(255, 0, 0)},
    {"#12345", RGB(0x12, 0x34, 0x50)},
    {"'", RGB(0, 0, 0)},
    {"", RGB(0, 0, 0)},
    {std::string("#ff\0ffff", 8), RGB(255, 0, 0)},  // a NUL ends the text
};
INSTANTIATE_TEST_SUITE_P(Values, HtmlColourTable, ::testing::ValuesIn(kColours));

TEST(HtmlColour, StopsAtTheGivenLengthOrTheTerminator) {
  EXPECT_EQ(ParseHtmlColour("#ffffff", 3), RGB(255, 0, 0));
  EXPECT_EQ(ParseHtmlColour("#ffffff", 0), RGB(0, 0, 0));
  EXPECT_EQ(ParseHtmlColour("#ffffff"), RGB(255, 255, 255));
  EXPECT_EQ(ParseHtmlColour("#ffff"), RGB(255, 255, 0));
  EXPECT_EQ(ParseHtmlColour(nullptr, 7), RGB(0, 0, 0));
}

}  // namespace
