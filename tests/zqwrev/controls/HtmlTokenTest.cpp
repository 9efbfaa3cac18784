// The tokeniser on its own: which tokens a text gives, where each begins and ends, and what it
// leaves in the whitespace-pending flag. Every input is copied into a heap buffer of exactly its
// length, without a terminator, so AddressSanitizer catches a read past the end.
#include "controls/HtmlToken.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::string KindName(HtmlTokenKind kind) {
  switch (kind) {
    case HtmlTokenKind::End: return "END";
    case HtmlTokenKind::Word: return "W";
    case HtmlTokenKind::Underline: return "U";
    case HtmlTokenKind::Superscript: return "SUP";
    case HtmlTokenKind::Subscript: return "SUB";
    case HtmlTokenKind::Bold: return "B";
    case HtmlTokenKind::Paragraph: return "P";
    case HtmlTokenKind::Italic: return "I";
    case HtmlTokenKind::Font: return "FONT";
    case HtmlTokenKind::LineBreak: return "BR";
    case HtmlTokenKind::Ignored: return "X";
  }
  return "?";
}

// Tokenises `text` the way the renderer does (clearing the flag after each word) and describes
// every token as [~][/]KIND"text": '~' when whitespace is pending after the call, '/' for a
// closing tag.
std::string Describe(const std::string& text) {
  auto buffer = std::make_unique<char[]>(text.size() + 1);  // +1 only so that size 0 is valid
  std::copy(text.begin(), text.end(), buffer.get());
  const char* position = buffer.get();
  int remaining = static_cast<int>(text.size());
  bool pending = false;
  std::string out;
  for (int guard = 0; guard < 1000; ++guard) {
    const HtmlToken token = NextHtmlToken(position, remaining, pending);
    if (token.kind == HtmlTokenKind::End) return out;
    if (!out.empty()) out += ' ';
    if (pending) out += '~';
    if (token.closing) out += '/';
    out += KindName(token.kind) + "\"" + std::string(token.text, token.length) + "\"";
    if (token.kind == HtmlTokenKind::Word) pending = false;
  }
  return out + " <no end>";
}

struct TokenCase {
  const char* text;
  const char* tokens;
};

class HtmlTokenTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(HtmlTokenTable, GivesTheTokens) { EXPECT_EQ(Describe(GetParam().text), GetParam().tokens); }

const TokenCase kWordsAndWhitespace[] = {
    {"", ""},
    {"   ", ""},
    {"a b", "W\"a\" ~W\"b\""},
    {"a   b", "W\"a\" ~W\"b\""},
    {"a\t\nb", "W\"a\" ~W\"b\""},
    {"\r\v\f a", "~W\"a\""},
    {"a>b", "W\"a>b\""},
    {"x<b>", "W\"x\" B\"<b>\""},
    {"&amp; &", "W\"&amp;\" ~W\"&\""},
    {"a\xA0"
     "b",
     "W\"a\xA0"
     "b\""},  // no character above 127 is white space in the C locale
};
INSTANTIATE_TEST_SUITE_P(WordsAndWhitespace, HtmlTokenTable, ::testing::ValuesIn(kWordsAndWhitespace));

const TokenCase kTagTable[] = {
    {"<u>x</u>", "U\"<u>\" W\"x\" /U\"</u>\""},
    {"<sup>2</sup>", "SUP\"<sup>\" W\"2\" /SUP\"</sup>\""},
    {"<sub>2</sub>", "SUB\"<sub>\" W\"2\" /SUB\"</sub>\""},
    {"<strong></strong>", "B\"<strong>\" /B\"</strong>\""},
    {"<i></i><em></em>", "I\"<i>\" /I\"</i>\" I\"<em>\" /I\"</em>\""},
    {"<B></STRONG><Br>", "B\"<B>\" /B\"</STRONG>\" BR\"<Br>\""},
    // Prefix matching, in the table's order.
    {"<big>", "B\"<big>\""},
    {"<bold>", "B\"<bold>\""},
    {"<brx>", "BR\"<brx>\""},
    {"<pre>", "P\"<pre>\""},
    {"<img>", "I\"<img>\""},
    {"<embed>", "I\"<embed>\""},
    {"<ul>", "U\"<ul>\""},
    {"<subscript>", "SUB\"<subscript>\""},
    {"<span>", "W\"<span>\""},
    {"<strike>", "W\"<strike>\""},
    {"a<br/>b", "W\"a\" BR\"<br/>\" W\"b\""},
    // A name not followed at once by '>' is no tag.
    {"a<br />b", "W\"a\" W\"<br\" ~W\"/>b\""},
    {"<b >x", "W\"<b\" ~W\">x\""},
    {"</b >x", "/X\"</b\" ~W\">x\""},
    {"<b<i>x", "W\"<b\" I\"<i>\" W\"x\""},
    // Unknown names: drawn when opening, ignored when closing.
    {"<xyz>q</xyz>", "W\"<xyz>\" W\"q\" /X\"</xyz>\""},
    {"<b", "W\"<b\""},
    {"<", "W\"<\""},
    {"<>", "W\"<>\""},
    {"</", "/X\"</\""},
    {"</>", "/X\"</>\""},
};
INSTANTIATE_TEST_SUITE_P(TagTable, HtmlTokenTable, ::testing::ValuesIn(kTagTable));

const TokenCase kFontAttributes[] = {
    {"<font color='#0000bb'>x</font>", "FONT\"<font color='#0000bb'>\" W\"x\" /FONT\"</font>\""},
    {"<FONT size=2 color=#ff0000>", "FONT\"<FONT size=2 color=#ff0000>\""},
    {"<font>", "FONT\"<font>\""},
    {"<font color=", "FONT\"<font color=\""},
    {"<font a<b>", "FONT\"<font a\" B\"<b>\""},
    // Only the opening tag takes attributes.
    {"</font color=x>", "/X\"</font\" ~W\"color=x>\""},
};
INSTANTIATE_TEST_SUITE_P(FontAttributes, HtmlTokenTable, ::testing::ValuesIn(kFontAttributes));

const TokenCase kSwallowedWhitespace[] = {
    // Block tags clear the flag and swallow what follows: whitespace around br and p vanishes.
    {"a <br> b", "W\"a\" BR\"<br> \" W\"b\""},
    {"a <p>\n b", "W\"a\" P\"<p>\n \" W\"b\""},
    {"<br>   ", "BR\"<br>   \""},
    // Other tags keep the flag; they swallow only when whitespace was pending before them.
    {"a <b>b", "W\"a\" ~B\"<b>\" ~W\"b\""},
    {"a<b> b", "W\"a\" B\"<b>\" ~W\"b\""},
    {"<b>  x", "B\"<b>\" ~W\"x\""},
    {"a <b> <i> b", "W\"a\" ~B\"<b>\" ~I\"<i> \" ~W\"b\""},
    // An unrecognised candidate swallows nothing.
    {"a <xyz> b", "W\"a\" ~W\"<xyz>\" ~W\"b\""},
};
INSTANTIATE_TEST_SUITE_P(SwallowedWhitespace, HtmlTokenTable, ::testing::ValuesIn(kSwallowedWhitespace));

TEST(HtmlToken, NullOrEmptyInputEndsAtOnceAndKeepsTheFlag) {
  const char* position = nullptr;
  int remaining = 5;
  bool pending = true;
  EXPECT_EQ(NextHtmlToken(position, remaining, pending).kind, HtmlTokenKind::End);
  EXPECT_TRUE(pending);

  const char text[] = "abc";
  position = text;
  remaining = -3;
  pending = false;
  EXPECT_EQ(NextHtmlToken(position, remaining, pending).kind, HtmlTokenKind::End);
  EXPECT_EQ(position, text);
  EXPECT_EQ(remaining, 0);
  EXPECT_FALSE(pending);
}

TEST(HtmlToken, TheCountBoundsTheTextNotTheTerminator) {
  const char text[] = "abc<b>def";
  const char* position = text;
  int remaining = 5;  // "abc<b": the tag is cut short and becomes a word
  bool pending = false;
  HtmlToken token = NextHtmlToken(position, remaining, pending);
  EXPECT_EQ(std::string(token.text, token.length), "abc");
  token = NextHtmlToken(position, remaining, pending);
  EXPECT_EQ(token.kind, HtmlTokenKind::Word);
  EXPECT_EQ(std::string(token.text, token.length), "<b");
  EXPECT_EQ(position, text + 5);
  EXPECT_EQ(NextHtmlToken(position, remaining, pending).kind, HtmlTokenKind::End);
}

// On generated markup: tokens follow one another in the text, only whitespace lies between
// them, each non-final token has characters, and the count always reaches 0.
TEST(HtmlToken, TokensCoverTheTextInOrder) {
  const std::string alphabet = "<>/ \t\nbBrRpPiuUsSfontFONT=color'\"#0aZ&";
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    const int size = static_cast<int>(random() % 40);
    auto buffer = std::make_unique<char[]>(size + 1);
    for (int i = 0; i < size; ++i) buffer[i] = alphabet[random() % alphabet.size()];
    const char* const begin = buffer.get();
    const char* position = begin;
    int remaining = size;
    bool pending = false;
    const char* covered = begin;
    int tokens = 0;
    for (;;) {
      const HtmlToken token = NextHtmlToken(position, remaining, pending);
      ASSERT_GE(token.text, covered);
      for (const char* c = covered; c < token.text; ++c) ASSERT_TRUE(std::isspace(static_cast<unsigned char>(*c)));
      if (token.kind == HtmlTokenKind::End) {
        for (const char* c = token.text; c < begin + size; ++c)
          ASSERT_TRUE(std::isspace(static_cast<unsigned char>(*c)));
        ASSERT_EQ(remaining, 0);
        break;
      }
      ASSERT_GT(token.length, 0);
      covered = token.text + token.length;
      ASSERT_EQ(position, covered);
      ASSERT_EQ(remaining, begin + size - covered);
      ASSERT_LE(++tokens, size);
      if (token.kind == HtmlTokenKind::Word) pending = false;
    }
  }
}

}  // namespace
