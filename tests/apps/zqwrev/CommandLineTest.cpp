// The command-line host as a person uses it: real processes on a temporary data folder,
// checked by their exit codes, standard output and standard error.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "CommandRunner.h"
#include "OutsideSqlite.h"
#include "TempHome.h"

namespace {

using Outcome = CommandOutcome;

class CommandLine : public CommandRunnerTest {
 protected:
  // The client's stored review document, read straight from the family store; nothing when
  // the client has none.
  std::optional<std::string> stored_document(long client) {
    return OutsideSqlite(home_.file("family.db"), OutsideSqlite::Mode::kReadOnly)
        .First("SELECT value FROM client_vars WHERE client_id = " + std::to_string(client) +
               " AND name = 'ZQFIELDREVIEW'");
  }
  // Writes a script file into the data folder; its path.
  std::string script(const std::string& name, const std::string& steps) {
    const std::string path = home_.file(name);
    std::ofstream(path) << steps;
    return path;
  }

  static constexpr const char* kField =
      "--client 17 --plan A --form F100 --table 3 --table-instance 1 --section 6 --field 12 --line 2";
};

TEST_F(CommandLine, InitMakesTheDataFolderOnceAndRefusesToOverwriteIt) {
  Outcome first = zqwrev("init");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_TRUE(std::filesystem::exists(home_.file("setup.dat")));
  EXPECT_TRUE(std::filesystem::exists(home_.file("security.db")));
  EXPECT_TRUE(std::filesystem::exists(home_.file("support/ZQ2WFO25")));
  Outcome second = zqwrev("init");
  EXPECT_NE(second.code, 0);
  EXPECT_NE(second.err.find("exists already"), std::string::npos) << second.err;
}

TEST_F(CommandLine, ATagIsStoredAndShownWithItsUserAndNote) {
  ASSERT_EQ(zqwrev("init").code, 0);
  Outcome tag = zqwrev(std::string("tag ") + kField + " --state needs-review --note 'Check the amount'");
  ASSERT_EQ(tag.code, 0) << tag.err;
  Outcome show = zqwrev(std::string("show ") + kField);
  ASSERT_EQ(show.code, 0) << show.err;
  EXPECT_NE(show.out.find("state: NeedsRev"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("user: ab1"), std::string::npos);
  EXPECT_NE(show.out.find("note: Check the amount"), std::string::npos);

  Outcome list = zqwrev("list --client 17 --plan A --format tsv");
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("A\tF100\t3\t1\t6\t12\t2\tNeedsRev\tab1\t"), std::string::npos) << list.out;

  Outcome exported = zqwrev("export --client 17");
  ASSERT_EQ(exported.code, 0);
  EXPECT_EQ(exported.out.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<cli ver=\"2\" id=\"17\">", 0), 0u)
      << exported.out;
}

TEST_F(CommandLine, CountsAsJson) {
  ASSERT_EQ(zqwrev("tag --client 5 --form T1 --field 1 --state error --note x").code, 0);
  Outcome counts = zqwrev("counts --client 5 --json");
  ASSERT_EQ(counts.code, 0) << counts.err;
  EXPECT_NE(counts.out.find("\"error\": 1"), std::string::npos) << counts.out;
  EXPECT_NE(counts.out.find("\"with_note\": 1"), std::string::npos);
  EXPECT_NE(counts.out.find("\"own_plan_has_tags\": true"), std::string::npos);
}

TEST_F(CommandLine, BadInputGivesOneLineOnStandardErrorAndAnExitCode) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"tag --client 1 --form F1 --field 1 --state shiny", "unknown review state"},
      {"tag --client 1 --form ABCDEFGHIJ --field 1 --state error", "1 to 9 characters"},
      {"list --client 1 --format xml", "format"},
      {"frobnicate", "frobnicate"},
  };
  for (const Case& c : cases) {
    Outcome run = zqwrev(c.args);
    EXPECT_NE(run.code, 0) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args;
  }
}

TEST_F(CommandLine, DeleteAsksAndFollowsTheAnswerButNeedsTheRight) {
  ASSERT_EQ(zqwrev("init").code, 0);
  ASSERT_EQ(zqwrev("user add nr1 --name 'No Rights' --rights 0").code, 0);
  ASSERT_EQ(zqwrev("tag --client 9 --plan 0 --form T1 --field 1 --state error").code, 0);

  Outcome refused = zqwrev("delete --client 9 --answer ok", "nr1");
  EXPECT_EQ(refused.code, 3);
  EXPECT_NE(refused.err.find("right"), std::string::npos) << refused.err;

  Outcome cancelled = zqwrev("delete --client 9 --answer cancel");
  ASSERT_EQ(cancelled.code, 0) << cancelled.err;
  EXPECT_NE(zqwrev("export --client 9").out.find("T1"), std::string::npos);

  Outcome deleted = zqwrev("delete --client 9 --answer ok");
  ASSERT_EQ(deleted.code, 0) << deleted.err;
  Outcome after = zqwrev("export --client 9");
  EXPECT_TRUE(after.out.empty()) << after.out;
  EXPECT_NE(after.err.find("no review tags"), std::string::npos);
}

// The stored document writes every double quote as a vertical bar.
TEST_F(CommandLine, NoteStoresWhatTheNoteWindowGivesBackOnOk) {
  ASSERT_EQ(zqwrev("init").code, 0);
  ASSERT_EQ(zqwrev("user add rev --name 'Rita Reviewer' --rights 1024").code, 0);
  ASSERT_EQ(zqwrev(std::string("tag ") + kField + " --state suspect --note 'Check the amount'").code, 0);
  // The reviewer's list: Norm, Suspect, Err, Checked, CheckedX2. Checked, and a line more.
  const std::string steps =
      script("checked.txt",
             "select 1428 #3\nclick 2674\nkey ctrl+end\n"
             "type \"\\nAgrees with the bank statement \xC3\xA0 l'euro pr\xC3\xA8s.\"\nclick 1\n");
  Outcome run = zqwrev("--script '" + steps + "' note " + kField + " --png '" + home_.file("note.png") + "'", "rev");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("stored F100 A field 12: checked"), std::string::npos) << run.out;
  // Typed in UTF-8 by the script, printed in UTF-8, stored in the store's 8-bit text.
  EXPECT_NE(run.out.find("\xC3\xA0 l'euro pr\xC3\xA8s."), std::string::npos) << run.out;
  const std::optional<std::string> document = stored_document(17);
  ASSERT_TRUE(document.has_value());
  EXPECT_NE(document->find("<field id=|12| inst=|2| state=|Checked| user=|rev| date=|"), std::string::npos)
      << *document;
  EXPECT_NE(document->find(">Check the amount"), std::string::npos) << *document;
  EXPECT_NE(document->find("Agrees with the bank statement \xE0 l'euro pr\xE8s.</field>"), std::string::npos)
      << *document;
  // The capture was written: a PNG.
  std::ifstream png(home_.file("note.png"), std::ios::binary);
  char header[4] = {};
  png.read(header, 4);
  EXPECT_EQ(std::string("\x89PNG", 4), std::string(header, 4));

  // Remove note keeps the state and drops the note.
  Outcome removed = zqwrev("--script '" + script("remove.txt", "click 2675\n") + "' note " + kField, "rev");
  ASSERT_EQ(removed.code, 0) << removed.err;
  EXPECT_NE(removed.out.find("note: (none)"), std::string::npos) << removed.out;
  EXPECT_NE(stored_document(17)->find("state=|Checked| user=|rev| date=|"), std::string::npos);
  EXPECT_EQ(stored_document(17)->find("Check the amount"), std::string::npos);
}

TEST_F(CommandLine, NoteStoresNothingAfterCancelOrWhenTheDialogIsLocked) {
  ASSERT_EQ(zqwrev("init").code, 0);
  ASSERT_EQ(zqwrev("user add prep --name 'Paul Preparer' --rights 1").code, 0);
  ASSERT_EQ(zqwrev(std::string("tag ") + kField + " --state checked-twice --note 'Signed off'").code, 0);
  const std::optional<std::string> before = stored_document(17);
  ASSERT_TRUE(before.has_value());

  // Cancel, from the script or because the script ran out.
  for (const char* steps : {"type \"x\"\nkey esc\n", "type \"x\"\n"}) {
    Outcome run = zqwrev("--script '" + script("cancel.txt", steps) + "' note " + kField);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("nothing stored"), std::string::npos) << run.out;
    EXPECT_EQ(*before, *stored_document(17));
  }
  // A preparer on a tag checked twice can only close the window: the list, the note and
  // remove-note take nothing, and Enter reaches Cancel.
  Outcome locked =
      zqwrev("--script '" + script("locked.txt", "select 1428 #3\ntype \"changed\"\nclick 2675\nclick 1\nkey enter\n") +
                 "' note " + kField,
             "prep");
  ASSERT_EQ(locked.code, 0) << locked.err;
  EXPECT_NE(locked.out.find("nothing stored"), std::string::npos) << locked.out;
  EXPECT_EQ(*before, *stored_document(17));

  // A capture's file name is one name, whatever it holds: its line breaks add no steps.
  const std::string odd_png = home_.file("a\"\nclick 2675\nclick 1\n.png");
  Outcome odd = zqwrev("--script '" + script("esc.txt", "key esc\n") + "' note " + kField + " --png '" + odd_png + "'");
  ASSERT_EQ(odd.code, 0) << odd.err;
  EXPECT_NE(odd.out.find("nothing stored"), std::string::npos) << odd.out;
  EXPECT_TRUE(std::filesystem::exists(odd_png));
  EXPECT_EQ(*before, *stored_document(17));

  // A capture that cannot be written fails the command before anything is stored.
  Outcome uncaptured = zqwrev("--script '" + script("ok.txt", "type \"x\"\nclick 1\n") + "' note " + kField +
                              " --png '" + home_.file("no/such/folder/note.png") + "'");
  EXPECT_NE(uncaptured.code, 0);
  EXPECT_NE(uncaptured.err.find("nothing was stored"), std::string::npos) << uncaptured.err;
  EXPECT_EQ(*before, *stored_document(17));
}

TEST_F(CommandLine, NoteRefusesABadScriptOrFormBeforeOpeningAnything) {
  ASSERT_EQ(zqwrev("init").code, 0);
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--script '" + script("bad.txt", "click 1\nfly away\n") + "' note " + kField, "line 2"},
      {"--script '" + home_.file("missing.txt") + "' note " + kField, "cannot read"},
      {"note --client 1 --form ABCDEFGHIJ --field 1", "1 to 9 characters"},
  };
  for (const Case& c : cases) {
    Outcome run = zqwrev(c.args);
    EXPECT_NE(run.code, 0) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_FALSE(stored_document(17).has_value());
}

// The list sample plays its whole script (every step found its target) and writes its capture.
TEST_F(CommandLine, TheListSampleIsPlayedAndCaptured) {
  const std::string png = home_.file("list.png");
  Outcome run = zqwrev("card --list --png '" + png + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);

  Outcome without_file = zqwrev("card --list");
  EXPECT_NE(without_file.code, 0);
  EXPECT_NE(without_file.err.find("--png"), std::string::npos) << without_file.err;
}

}  // namespace
