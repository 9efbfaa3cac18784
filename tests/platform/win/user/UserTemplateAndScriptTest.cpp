// Reading dialog templates and script texts: what is accepted, and clear errors for the rest.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "user/DialogTemplate.h"
#include "user/Script.h"
#include "win/dlgtemplate.h"
#include "win/input.h"

using namespace zqw::user;

namespace {

// Checks the readers behind the dialogs: one turns template words into a layout, the other turns
// script text into steps. A compile-time template is parsed back and compared with its
// description, and a hand-written one covers the extended layout. The script tests compare parsed
// steps field by field, then pin the exact error texts and the rule that a script with an error
// yields no steps at all. Conversions to Windows-1252 and from characters to keys are tested
// alongside.
constexpr zqw::dlg::Item kItems[] = {
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 40, 50, 14},
    {"EDIT", "caf\xe9 \x80", 12, ES_MULTILINE, 1, 2, 3, 4, WS_EX_CLIENTEDGE},
    {"MyClass", "", 13, 0, 5, 6, 7, 8, 0, true},
};
constexpr zqw::dlg::Dialog kDialog{"Title", WS_POPUP | WS_CAPTION | DS_SETFONT, 11, 22, 120, 60, "MS Shell Dlg", 8,
                                   kItems};
alignas(4) constexpr auto kTemplate = zqw::dlg::Build<zqw::dlg::TemplateWords(kDialog)>(kDialog);

TEST(DialogTemplate, ReadsWhatTheBuilderWrites) {
  std::string error;
  auto layout = ParseDialogTemplate(kTemplate.data(), sizeof(kTemplate), &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_FALSE(layout->extended);
  EXPECT_EQ("Title", layout->title);
  EXPECT_EQ(11, layout->x);
  EXPECT_EQ(60, layout->cy);
  EXPECT_TRUE(layout->has_font);
  EXPECT_EQ(8, layout->point_size);
  EXPECT_EQ("MS Shell Dlg", layout->face);
  ASSERT_EQ(3u, layout->items.size());
  // In a template 0x0080 is the predefined ordinal of the button class. A class without an
  // ordinal, such as MyClass, is stored by name instead.
  EXPECT_EQ(0x0080, layout->items[0].window_class.ordinal);
  // WS_CHILD and WS_VISIBLE are not in kItems; the builder adds them.
  EXPECT_EQ(static_cast<DWORD>(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE), layout->items[0].style);
  EXPECT_EQ("OK", layout->items[0].title.name);
  EXPECT_EQ(static_cast<DWORD>(IDOK), layout->items[0].id);
  EXPECT_EQ("caf\xe9 \x80", layout->items[1].title.name);  // Windows-1252 through UTF-16 and back
  EXPECT_EQ(static_cast<DWORD>(WS_EX_CLIENTEDGE), layout->items[1].ex_style);
  EXPECT_EQ("MyClass", layout->items[2].window_class.name);
  EXPECT_EQ(0u, layout->items[2].style & WS_VISIBLE);
  // The run-time builder writes the same words.
  const std::vector<DWORD> again = zqw::dlg::BuildAtRunTime(kDialog);
  EXPECT_EQ(0, std::memcmp(again.data(), kTemplate.data(), sizeof(kTemplate)));
}

TEST(DialogTemplate, ATruncatedTemplateIsAnErrorAtEveryLength) {
  // The size grows by single bytes, so cuts in the middle of a word are tried as well as cuts
  // between fields.
  for (size_t size = 0; size < sizeof(kTemplate) - 2; ++size) {
    std::string error;
    auto layout = ParseDialogTemplate(kTemplate.data(), size, &error);
    EXPECT_FALSE(layout) << "size " << size;
    EXPECT_FALSE(error.empty()) << "size " << size;
  }
  std::string error;
  // A null pointer is refused even though the size claims there is data.
  EXPECT_FALSE(ParseDialogTemplate(nullptr, 100, &error));
}

TEST(DialogTemplate, ReadsTheExtendedLayout) {
  // DLGTEMPLATEEX with one item, written by hand.
  std::vector<WORD> w = {1, 0xFFFF};
  // Low word first, as the template is little-endian: 0x12345 becomes 0x2345, 0x0001.
  auto dword = [&](DWORD d) {
    w.push_back(static_cast<WORD>(d));
    w.push_back(static_cast<WORD>(d >> 16));
  };
  auto text = [&](const char* t) {
    for (; *t; ++t) w.push_back(static_cast<unsigned char>(*t));
    w.push_back(0);
  };
  dword(77);                     // help id
  dword(WS_EX_CONTROLPARENT);    // extended style
  dword(WS_POPUP | DS_SETFONT);  // style
  w.push_back(1);                // one item
  // Position and size: x, y, width, height.
  for (WORD v : {1, 2, 100, 50}) w.push_back(v);
  w.push_back(0);
  w.push_back(0);  // no menu, the dialog class
  text("Ex");
  w.push_back(9);
  w.push_back(700);     // point size, weight (bold)
  // Two byte fields share this word: the low byte is italic, the high byte the charset.
  w.push_back(0x0101);  // italic, charset
  text("Arial");
  // Each item starts on a DWORD boundary. The header up to here takes 27 words, so one word of
  // padding is added.
  if (w.size() % 2) w.push_back(0);
  dword(0);
  dword(0);
  dword(WS_CHILD | WS_VISIBLE);
  for (WORD v : {3, 4, 30, 10}) w.push_back(v);
  dword(0x12345);  // a 32-bit id
  // 0xFFFF announces that an ordinal follows in place of a string; 0x0082 is the static class. The
  // title below uses the same form.
  w.push_back(0xFFFF);
  w.push_back(0x0082);
  w.push_back(0xFFFF);
  w.push_back(5);  // an ordinal title (a resource id)
  // The extended layout counts only the data bytes here, not the count word itself, so 2 stands
  // for the single word after it.
  w.push_back(2);
  w.push_back(0xABCD);  // two bytes of creation data
  std::string error;
  auto layout = ParseDialogTemplate(w.data(), w.size() * 2, &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_TRUE(layout->extended);
  EXPECT_EQ(77u, layout->help_id);
  EXPECT_EQ(700, layout->weight);
  EXPECT_EQ(1, layout->italic);
  EXPECT_EQ("Arial", layout->face);
  ASSERT_EQ(1u, layout->items.size());
  EXPECT_EQ(0x12345u, layout->items[0].id);
  EXPECT_EQ(5, layout->items[0].title.ordinal);
  ASSERT_EQ(2u, layout->items[0].creation_data.size());
}

TEST(DialogTemplate, UnicodeBeyondWindows1252BecomesAQuestionMark) {
  // The euro sign exists in Windows-1252 as 0x80. The next unit has no equivalent, and the
  // surrogate pair after it counts as one character, so three units give two question marks.
  const WORD text[] = {'a', 0x20AC, 0x4E2D, 0xD83D, 0xDE00, 'b'};
  EXPECT_EQ("a\x80??b", Utf16ToAnsi(text, 6));
}

TEST(Script, ParsesEveryStep) {
  const char* script =
      "# a comment\n"
      "click 1082\n"
      "dblclick 2088@10,20   # a point inside a control\n"
      "rclick 5,-8\n"
      "move caption\n"
      "drag caption 100,200\n"
      "key shift+tab\n"
      "key ctrl+home\n"
      "key a\n"
      "type \"two\\nlines \\\"quoted\\\" \\x80\"\n"
      "select 1428 \"Suspect\"\n"
      "select 1428 #2\n"
      "wheel 2088 -3\n"
      "wheel 1\n"
      "answer yes\n"
      "answer 6\n"
      "capture out.png\n"
      "capture \"with space.png\"\n"
      "click close\n"
      "wait 600\n";
  ScriptParse parsed = ParseScript(script);
  ASSERT_EQ("", parsed.error);
  ASSERT_EQ(19u, parsed.steps.size());
  const auto& s = parsed.steps;
  EXPECT_EQ(ScriptStep::Kind::Click, s[0].kind);
  EXPECT_EQ(1082, s[0].target.id);
  EXPECT_EQ(2, s[0].line);
  EXPECT_TRUE(s[1].target.has_offset);
  EXPECT_EQ(20, s[1].target.at.y);
  EXPECT_EQ(ScriptTarget::Kind::Point, s[2].target.kind);
  EXPECT_EQ(-8, s[2].target.at.y);
  EXPECT_EQ(ScriptTarget::Kind::Caption, s[3].target.kind);
  EXPECT_EQ(ScriptTarget::Kind::Point, s[4].to.kind);
  EXPECT_EQ(static_cast<UINT>(VK_TAB), s[5].key.virtual_key);
  EXPECT_TRUE(s[5].key.shift);
  EXPECT_TRUE(s[6].key.control);
  EXPECT_EQ(static_cast<UINT>(VK_HOME), s[6].key.virtual_key);
  EXPECT_EQ('a', s[7].key.character);
  // The C++ literal doubles its backslashes, so the parser itself sees and resolves \n, \" and
  // \x80.
  EXPECT_EQ("two\nlines \"quoted\" \x80", s[8].text);
  EXPECT_EQ("Suspect", s[9].text);
  EXPECT_TRUE(s[10].by_index);
  EXPECT_EQ(2, s[10].number);
  EXPECT_EQ(-3, s[11].number);
  EXPECT_EQ(ScriptTarget::Kind::None, s[12].target.kind);
  EXPECT_EQ(IDYES, s[13].number);
  // IDYES is 6, so the name and the number give the same step.
  EXPECT_EQ(IDYES, s[14].number);
  EXPECT_EQ("with space.png", s[16].text);
  EXPECT_EQ(ScriptTarget::Kind::CloseBox, s[17].target.kind);
  EXPECT_EQ(600, s[18].number);
}

TEST(Script, Utf8TextsBecomeWindows1252) {
  ScriptParse parsed = ParseScript(
      "type \"caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d\\x81\"\n"
      "select 1428 \"\xc5\x92uvre\"\n"
      "capture \"r\xc3\xa9sum\xc3\xa9.png\"\n");
  ASSERT_EQ("", parsed.error);
  EXPECT_EQ("caf\xe9 \x80 \x93q\x94\x81", parsed.steps[0].text);  // \x81: one byte as written
  EXPECT_EQ("\x8cuvre", parsed.steps[1].text);
  // Unlike typed and selected texts, the capture path is not converted and stays UTF-8.
  EXPECT_EQ("r\xc3\xa9sum\xc3\xa9.png", parsed.steps[2].text);  // a file name keeps its bytes
}

TEST(Script, TextsWithCharactersWindows1252LacksAreRefusedByName) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The expected texts cover a character named with its code, a control character given by code
  // alone, and a stray byte located by its offset within the text: "caf" occupies 0 to 2, so 0xE9
  // is at 3.
  const Case cases[] = {
      {"type \"ok\"\ntype \"a \xe4\xb8\xad b\"", "line 2: '\xe4\xb8\xad' (U+4E2D) is not a character of Windows-1252"},
      {"select 1 \"\xf0\x9f\x98\x80\"", "line 1: '\xf0\x9f\x98\x80' (U+1F600) is not a character of Windows-1252"},
      {"type \"\xc2\x9b\"", "line 1: (U+009B) is not a character of Windows-1252"},
      {"type \"caf\xe9\"", "line 1: byte 0xE9 at offset 3 is not UTF-8"},
  };
  for (const Case& c : cases) {
    ScriptParse parsed = ParseScript(c.script);
    EXPECT_EQ(c.error, parsed.error) << c.script;
    EXPECT_TRUE(parsed.steps.empty());
  }
}

TEST(Script, BadLinesNameTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"clik 1", "line 1: unknown step 'clik'"},
      {"\n\nclick", "line 3: usage: click TARGET"},
      {"click 1 2", "line 1: usage: click TARGET"},
      {"click abc", "line 1: 'abc' is no control id, point, caption or close"},
      {"click \"1\"", "line 1: a target is a control id, a point x,y, caption or close, not a text"},
      {"type abc", "line 1: type takes a text in double quotes"},
      {"type \"open", "line 1: a text has no closing quote"},
      {"type \"\\q\"", "line 1: unknown escape \\q"},
      {"key hyper+a", "line 1: unknown modifier 'hyper'"},
      {"key banana", "line 1: unknown key 'banana'"},
      {"select 1428 Suspect", "line 1: the entry is a text in double quotes or #index"},
      {"wheel 0", "line 1: the notches are a number other than 0 (positive: away from the user)"},
      {"answer maybe", "line 1: unknown answer 'maybe'"},
      {"wait -1", "line 1: wait takes milliseconds"},
      {"click 1@2", "line 1: '1@2' is no control@x,y"},
  };
  for (const Case& c : cases) {
    ScriptParse parsed = ParseScript(c.script);
    EXPECT_EQ(c.error, parsed.error) << c.script;
    EXPECT_TRUE(parsed.steps.empty()) << c.script;
  }
  EXPECT_EQ("", ParseScript("").error);
  // Blank and comment lines are no error and produce no step.
  EXPECT_TRUE(ParseScript("   \n# nothing\n").steps.empty());
}

TEST(Script, CharactersAndTheirKeys) {
  // A letter's virtual key is its upper-case code in both cases; the shift flag tells 'a' from
  // 'A'.
  EXPECT_EQ(static_cast<UINT>('A'), KeyForCharacter('a').virtual_key);
  EXPECT_FALSE(KeyForCharacter('a').shift);
  EXPECT_TRUE(KeyForCharacter('Q').shift);
  EXPECT_EQ(static_cast<UINT>(VK_RETURN), KeyForCharacter('\n').virtual_key);
  // The Enter key produces a carriage return, so a line feed in a text is delivered as '\r'.
  EXPECT_EQ('\r', KeyForCharacter('\n').character);
  // VK_PACKET carries a character that is not mapped to a key of its own; the character field then
  // holds what is typed.
  EXPECT_EQ(static_cast<UINT>(VK_PACKET), KeyForCharacter('!').virtual_key);
  EXPECT_EQ(0xE9, KeyForCharacter(0xE9).character);
}

}  // namespace
