// Texts through the command line: UTF-8 outside, Windows-1252 in the store, and control
// characters that never reach a reader's terminal as such.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OutsideSqlite.h"
#include "TempHome.h"
#include "ZqwrevProcess.h"

namespace {

class Texts : public ::testing::Test {
 protected:
  ZqwrevRun run(std::vector<std::string> args, const std::string& input = "") {
    ZqwrevSetup setup{home_.path().string(), {{"ZQW_USER", "ab1"}}, {}, input};
    return RunZqwrev(setup, args);
  }
  TerminalRun on_terminal(std::vector<std::string> args) {
    ZqwrevSetup setup{home_.path().string(), {{"ZQW_USER", "ab1"}}, {}, ""};
    return RunZqwrevOnTerminal(setup, args);
  }
  // The bytes of the client's stored review document, read from family.db itself.
  std::string stored(int client) {
    return OutsideSqlite(home_.file("family.db"), OutsideSqlite::Mode::kReadOnly)
        .First("SELECT value FROM client_vars WHERE client_id = " + std::to_string(client))
        .value_or("");
  }
  static std::vector<std::string> tag(const std::string& form, const std::string& note, int client = 17) {
    return {"tag",     "--client", std::to_string(client),
            "--plan",  "A",        "--form",
            form,      "--field",  "12",
            "--state", "suspect",  "--note",
            note};
  }
  static std::vector<std::string> show(const std::string& form, int client = 17) {
    return {"show", "--client", std::to_string(client), "--plan", "A", "--form", form, "--field", "12"};
  }

  TempHome home_;
};

constexpr const char* kNote = "Café – “quoted” € Œuvre ½";
constexpr const char* kNoteCp1252 = "Caf\xE9 \x96 \x93quoted\x94 \x80 \x8Cuvre \xBD";

TEST_F(Texts, AccentedAndTypographicCharactersAreStoredAsWindows1252AndShownAsUtf8) {
  const std::string form = "ÀÉÎÕÜàéîõ";  // 9 characters, 18 bytes of UTF-8
  ZqwrevRun tagged = run(tag(form, kNote));
  ASSERT_EQ(0, tagged.code) << tagged.err;
  EXPECT_NE(std::string::npos, tagged.out.find(form)) << tagged.out;

  const std::string bytes = stored(17);
  EXPECT_NE(std::string::npos, bytes.find(std::string(">") + kNoteCp1252 + "<")) << bytes;
  EXPECT_NE(std::string::npos, bytes.find("id=|\xC0\xC9\xCE\xD5\xDC\xE0\xE9\xEE\xF5|")) << bytes;

  ZqwrevRun shown = run(show(form));
  ASSERT_EQ(0, shown.code) << shown.err;
  EXPECT_NE(std::string::npos, shown.out.find(std::string("note: ") + kNote + "\n")) << shown.out;

  ZqwrevRun tsv = run({"list", "--client", "17", "--plan", "A", "--format", "tsv"});
  EXPECT_NE(std::string::npos, tsv.out.find("A\t" + form + "\t0\t0\t0\t12\t0\tSuspect\tab1\t")) << tsv.out;
  EXPECT_NE(std::string::npos, tsv.out.find(std::string(kNote) + "\n"));

  ZqwrevRun json = run({"list", "--client", "17", "--plan", "A", "--format", "json"});
  EXPECT_NE(std::string::npos, json.out.find(std::string("\"note\": \"") + kNote + "\"")) << json.out;
  EXPECT_NE(std::string::npos, json.out.find("\"form\": \"" + form + "\""));
  EXPECT_EQ(std::string::npos, json.out.find("\xEF\xBF\xBD"));  // no U+FFFD

  // The table pads by characters: the user column starts at the same place as in the header.
  ZqwrevRun table = run({"list", "--client", "17", "--plan", "A"});
  const std::string header = table.out.substr(0, table.out.find('\n'));
  const std::string row = table.out.substr(header.size() + 1);
  EXPECT_EQ(header.find("state"), row.find("Suspect") - (form.size() - 9)) << table.out;

  // export: the stored bytes under their declaration, or UTF-8 declared as such.
  ZqwrevRun raw = run({"export", "--client", "17"});
  EXPECT_EQ(0u, raw.out.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n", 0)) << raw.out;
  EXPECT_NE(std::string::npos, raw.out.find(kNoteCp1252));
  ZqwrevRun utf8 = run({"export", "--client", "17", "--utf8"});
  EXPECT_EQ(0u, utf8.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n", 0)) << utf8.out;
  EXPECT_NE(std::string::npos, utf8.out.find(kNote));
}

TEST_F(Texts, CharactersWindows1252LacksAreRefusedByNameAndNothingIsStored) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {tag("F1", "snow \u2603 man"), "--note: '\u2603' (U+2603) is not a character of Windows-1252"},
      {tag("F1", "smile \U0001F600"), "'\U0001F600' (U+1F600) is not a character of Windows-1252"},
      {tag("F\u0100", "x"), "--form: '\u0100' (U+0100)"},
      {tag("F1", "csi \u009B"), "(U+009B) is not a character of Windows-1252"},
      {tag("F1", "caf\xE9"), "byte 0xE9 at offset 3 is not UTF-8"},
      {tag("ÀÉÎÕÜàéîõû", "x"), "1 to 9 characters"},  // ten characters
      {{"user", "add", "\u4E2D", "--name", "x"}, "(U+4E2D) is not a character of Windows-1252"},
      {{"note", "--client", "17", "--form", "F\u2603", "--field", "12"}, "--form: '\u2603' (U+2603)"},
      {{"note", "--client", "17", "--form", "F|1", "--field", "12"}, "may not hold '|'"},
  };
  ASSERT_EQ(0, run({"init"}).code);
  for (const Case& c : cases) {
    ZqwrevRun refused = run(c.args);
    EXPECT_EQ(2, refused.code) << c.says;
    EXPECT_NE(std::string::npos, refused.err.find(c.says)) << refused.err;
    EXPECT_EQ(1u, std::count(refused.err.begin(), refused.err.end(), '\n')) << refused.err;
  }
  EXPECT_EQ("", stored(17));
}

TEST_F(Texts, UsersAndNamesKeepTheirCharacters) {
  ASSERT_EQ(0, run({"init"}).code);
  ZqwrevRun added = run({"user", "add", "Zoë", "--name", "Zoë Brontë – reviewer", "--rights", "0"});
  ASSERT_EQ(0, added.code) << added.err;
  ZqwrevRun shown = run({"user", "show", "Zoë"});
  EXPECT_NE(std::string::npos, shown.out.find("name: Zoë Brontë – reviewer")) << shown.out;
  ZqwrevRun tagged = RunZqwrev({home_.path().string(), {{"ZQW_USER", "Zoë"}}, {}, ""}, tag("F1", "x"));
  ASSERT_EQ(0, tagged.code) << tagged.err;
  EXPECT_NE(std::string::npos, stored(17).find("user=|Zo\xEB|"));
  EXPECT_NE(std::string::npos, run(show("F1")).out.find("user: Zoë\n"));
}

// Escape sequences a note may carry: clear the screen, set the window title, move the cursor,
// and a C1 control from a byte Windows-1252 leaves undefined.
const std::string kHostileNote =
    "a\x1b[2Jb\x1b]0;owned\x07"
    "c\x1b[10;10Hd\r\x7f\u009d";

TEST_F(Texts, ControlCharactersReachATerminalOnlyAsVisibleEscapes) {
  ASSERT_EQ(0, run(tag("F1", kHostileNote)).code);
  ASSERT_EQ(0, run({"tag", "--client", "17", "--plan", "A", "--form", "F2", "--field", "12", "--state", "error",
                    "--note", "line one\nline two"})
                   .code);
  const std::string note_ok = home_.file("ok.script");
  std::ofstream(note_ok) << "key ctrl+end\ntype \"!\"\nclick 1\n";
  struct Case {
    std::vector<std::string> args;
    const char* visible;
  };
  const Case cases[] = {
      {show("F1"), "a\\x1b[2Jb\\x1b]0;owned\\x07c\\x1b[10;10Hd\\x0d\\x7f\\x9d"},
      // A listing has one line per tag: line breaks there are blanks.
      {{"list", "--client", "17", "--plan", "A"}, "a\\x1b[2Jb\\x1b]0;owned\\x07c\\x1b[10;10Hd \\x7f\\x9d"},
      {{"list", "--client", "17", "--plan", "A", "--format", "tsv"}, "\\x1b[10;10Hd \\x7f\\x9d"},
      // The stored document carries the controls XML excludes as references already.
      {{"export", "--client", "17"}, "\\x7f\\x9d"},
      // The report names the file it printed, which may hold anything a file name may.
      {{"report", "--client", "17", "--plan", "A", "--pdf", home_.file("a\x1b[2Jb.pdf")}, "a\\x1b[2Jb.pdf: 1 page"},
      // The note window prints the note it stored (last: it stores the tag again).
      {{"--script", note_ok, "note", "--client", "17", "--plan", "A", "--form", "F1", "--field", "12"},
       "note: a\\x1b[2Jb\\x1b]0;owned\\x07c\\x1b[10;10Hd"},
  };
  for (const Case& c : cases) {
    TerminalRun screen = on_terminal(c.args);
    EXPECT_EQ(0, screen.code) << c.args[0];
    EXPECT_EQ(std::string::npos, screen.screen.find('\x1b')) << c.args[0] << ": " << screen.screen;
    EXPECT_EQ(std::string::npos, screen.screen.find('\x07')) << c.args[0];
    EXPECT_EQ(std::string::npos, screen.screen.find("\xC2\x9D")) << c.args[0];
    EXPECT_NE(std::string::npos, screen.screen.find(c.visible)) << c.args[0] << ": " << screen.screen;
  }
  // A note of several lines keeps them where it is shown whole.
  TerminalRun two_lines = on_terminal(show("F2"));
  EXPECT_NE(std::string::npos, two_lines.screen.find("note: line one\r\nline two")) << two_lines.screen;

  // JSON escapes them as JSON does, on a terminal or not.
  ZqwrevRun json = run({"list", "--client", "17", "--plan", "A", "--format", "json"});
  EXPECT_NE(std::string::npos, json.out.find("a\\u001b[2Jb\\u001b]0;owned\\u0007c\\u001b[10;10Hd\\r\\u007f\\u009d"))
      << json.out;
  EXPECT_EQ(std::string::npos, json.out.find('\x1b'));
  // Into a file or a pipe, the text goes as it is (in UTF-8).
  EXPECT_NE(std::string::npos, run(show("F1")).out.find(kHostileNote));
}

// The JSON listing is written by hand; its bytes are those of the JSON library's dump (members
// in name order, two blanks a level), with DEL and the C1 controls escaped as \u00NN too.
std::string AsTheJsonLibraryDumpsIt(const nlohmann::json& listing) {
  const std::string dumped = listing.dump(2, ' ', false);
  std::string out;
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    const auto byte = static_cast<unsigned char>(dumped[i]);
    const auto next = i + 1 < dumped.size() ? static_cast<unsigned char>(dumped[i + 1]) : 0;
    unsigned control = 0x100;
    if (byte == 0x7F) control = 0x7F;
    else if (byte == 0xC2 && next >= 0x80 && next < 0xA0) control = next, ++i;
    if (control == 0x100) {
      out += dumped[i];
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", control);
      out += escape;
    }
  }
  return out + "\n";
}

TEST_F(Texts, TheJsonListingHoldsEveryCharacterOfTheNoteInTheJsonLibrarysLayout) {
  // Quote, backslash, the short escapes, other C0 controls, DEL, the five C1 controls and every
  // other character Windows-1252 has above ASCII.
  const std::string note =
      "q\"b\\s/ \b\f\n\r\t\x01\x1f\x7f \u0081\u008d\u008f\u0090\u009d "
      "\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d\u2018\u2019\u201c\u201d"
      "\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178 \u00a0\u00e9\u00ff end";
  ASSERT_EQ(0, run(tag("F\u00e9\"\\", note)).code);
  ASSERT_EQ(0, run({"tag", "--client", "17", "--plan", "A", "--form", "F2", "--field", "3", "--state", "error"}).code);
  ZqwrevRun json = run({"list", "--client", "17", "--plan", "A", "--format", "json"});
  ASSERT_EQ(0, json.code) << json.err;
  const nlohmann::json listing = nlohmann::json::parse(json.out);
  ASSERT_EQ(2u, listing.size()) << json.out;
  const auto tagged = std::find_if(listing.begin(), listing.end(), [](const auto& t) { return t["field"] == 12; });
  ASSERT_NE(listing.end(), tagged);
  EXPECT_EQ(note, (*tagged)["note"]);
  EXPECT_EQ("F\u00e9\"\\", (*tagged)["form"]);
  EXPECT_EQ(AsTheJsonLibraryDumpsIt(listing), json.out);

  ZqwrevRun none = run({"list", "--client", "17", "--plan", "B", "--format", "json"});
  EXPECT_EQ("[]\n", none.out) << none.err;
}

}  // namespace
