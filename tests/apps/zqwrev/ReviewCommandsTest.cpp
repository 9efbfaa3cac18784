// The host's review window (`review`), the client screen's list (`list --dialog`) and the
// printed review list (`report`), run as processes on a data folder made by `init`.
#include "CommandRunner.h"

namespace {

// Every test starts from client 17 holding exactly two tags, one in form F10 under plan A and one
// in form T1 under plan 0. The expected counts, the go-to line and the deletion across plans all
// rest on that pair, so a tag added in SetUp changes what several tests expect.
class ReviewCommands : public CommandRunnerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(zqwrev("init").code, 0);
    // Rights 0 leave out right 1024, which the removal test needs a user to lack.
    ASSERT_EQ(zqwrev("user add nr1 --name 'No Rights' --rights 0").code, 0);
    ASSERT_EQ(zqwrev("tag --client 17 --plan A --form F10 --table 3 --table-instance 1 --section 6 --field 12 "
                     "--line 2 --state suspect --note 'Receipt looks altered'")
                  .code,
              0);
    ASSERT_EQ(zqwrev("tag --client 17 --plan 0 --form T1 --field 7 --state error --note x").code, 0);
  }

  // The final `-` sends the text to standard output, which is what is returned. The exit code is
  // not looked at, so a failed conversion shows up only in the caller's checks on the text.
  std::string PdfText(const std::string& pdf) {
    return RunShell("pdftotext -layout '" + pdf + "' -", home_.file("pdftotext.err")).out;
  }
};

TEST_F(ReviewCommands, ReviewGoesToTheChosenFieldOrSaysThatNoneWasChosen) {
  // Each script is paired with the exact standard output. The review changes no tag, so all cases
  // can share one data folder.
  const struct {
    const char* steps;
    const char* says;
  } cases[] = {
      {"click 2088@60,12\nkey enter\n",
       "go to form F10, table 3, table instance 1, section type 6, field 12, line 2\n"},
      {"dblclick 2088@60,12\n", "go to form F10, table 3, table instance 1, section type 6, field 12, line 2\n"},
      {"key enter\n", "no row was chosen\n"},
      {"click close\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    CommandOutcome run = zqwrev(Script("go.txt", c.steps) + " review --client 17 --plan A");
    // Leaving without a choice is a normal end too: the exit code is 0 in all four cases.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, c.says);
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
}

// The three runs share one store and their order matters: the two that must delete nothing come
// first, while there are still tags to lose.
TEST_F(ReviewCommands, ReviewsRemoveAllAsksDeletesQuestionAndDeletesOnlyOnTheAnswer) {
  CommandOutcome cancelled = zqwrev(Script("no.txt", "click 2716\nanswer cancel\n") + " review --client 17");
  ASSERT_EQ(cancelled.code, 0) << cancelled.err;
  EXPECT_NE(cancelled.out.find("answer: Cancel"), std::string::npos) << cancelled.out;
  // F10 is the plan A tag, so finding it shows that the cancelled removal spared the other plan as
  // well.
  EXPECT_NE(zqwrev("export --client 17").out.find("F10"), std::string::npos);

  // Without right 1024 the button is disabled: the press does nothing.
  CommandOutcome refused = zqwrev(Script("try.txt", "click 2716\nanswer yes\n") + " review --client 17", "nr1");
  EXPECT_EQ(refused.code, 0) << refused.err;
  // Empty output means that not even an `answer:` line was printed: the question never came up,
  // and the scripted yes went unused.
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(zqwrev("export --client 17").out.find("F10"), std::string::npos);

  // Plan 0 and plan A both have tags: Yes deletes all plans.
  CommandOutcome deleted = zqwrev(Script("yes.txt", "click 2716\nanswer yes\n") + " review --client 17");
  ASSERT_EQ(deleted.code, 0) << deleted.err;
  EXPECT_NE(deleted.out.find("answer: Yes"), std::string::npos) << deleted.out;
  // Export prints nothing for a client without tags, so this covers F10 and T1 at once.
  EXPECT_TRUE(zqwrev("export --client 17").out.empty());
}

TEST_F(ReviewCommands, ReviewCapturesTheDialogOnceItIsShown) {
  const std::string png = home_.file("list.png");
  CommandOutcome run = zqwrev(Script("close.txt", "key esc\n") + " review --client 17 --plan A --png '" + png + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream in(png, std::ios::binary);
  // Filled with zeros first, so a missing or short file leaves bytes that cannot equal the
  // signature.
  std::string signature(8, '\0');
  in.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

TEST_F(ReviewCommands, ListDialogReportsHowTheClientScreensListEnded) {
  // Here 2716 only ends the list with that number as its result, whereas in `review` the same
  // button asks and deletes.
  CommandOutcome removal = zqwrev(Script("remove.txt", "click 2716\n") + " list --dialog --client 17 --heading Today");
  ASSERT_EQ(removal.code, 0) << removal.err;
  EXPECT_NE(removal.out.find("ended with 2716"), std::string::npos) << removal.out;
  EXPECT_NE(zqwrev("export --client 17").out.find("T1"), std::string::npos);  // nothing removed

  // The go-to action is off: Enter leaves the list open until it is closed.
  CommandOutcome closed = zqwrev(Script("enter.txt", "key enter\nclick close\n") + " list --dialog --client 17");
  ASSERT_EQ(closed.code, 0) << closed.err;
  // The space after the 2 matters: without it, `ended with 2716` would match as well.
  EXPECT_NE(closed.out.find("ended with 2 "), std::string::npos) << closed.out;
  EXPECT_TRUE(closed.err.empty()) << closed.err;
}

TEST_F(ReviewCommands, ReportPrintsWhatThePrintButtonPrints) {
  const std::string report = home_.file("report.pdf");
  CommandOutcome printed = zqwrev("report --client 17 --plan A --pdf '" + report + "'");
  ASSERT_EQ(printed.code, 0) << printed.err;
  EXPECT_EQ(printed.out, report + ": 1 page, 1 review tag\n");

  const std::string button = home_.file("button.pdf");
  // The window's print gets its target from `--pdf` placed before the command, while `report`
  // takes it as an option of its own.
  CommandOutcome pressed = zqwrev("--pdf '" + button + "' " + Script("print.txt", "click 1082\nkey enter\nkey esc\n") +
                                  " review --client 17 --plan A");
  ASSERT_EQ(pressed.code, 0) << pressed.err;
  const std::string text = PdfText(report);
  // Texts are compared, not bytes, so the files may differ in anything that is not printed. Two
  // empty texts would also be equal; the searches below rule that out.
  EXPECT_EQ(text, PdfText(button));
  EXPECT_NE(text.find("Client 17 - Plan A"), std::string::npos) << text;
  EXPECT_NE(text.find("1 review tag"), std::string::npos) << text;
  EXPECT_NE(text.find("Receipt looks altered"), std::string::npos) << text;

  // Plan 0: no plan after the client.
  CommandOutcome plan_0 = zqwrev("report --client 17 --pdf '" + report + "'");
  ASSERT_EQ(plan_0.code, 0) << plan_0.err;
  const std::string text_0 = PdfText(report);
  // The line break right after 17 proves that the heading ends there.
  EXPECT_NE(text_0.find("Client 17\n"), std::string::npos) << text_0;
  EXPECT_EQ(text_0.find("Client 17 -"), std::string::npos) << text_0;
}

TEST_F(ReviewCommands, TextsGoInAndComeOutAsUtf8) {
  // A heading with letters beyond ASCII reaches the printed report as those letters.
  const std::string report = home_.file("r\xC3\xA9sum\xC3\xA9.pdf");
  // The accented letters and the dash (E2 80 93) all exist in Windows-1252, so this heading is
  // accepted. A hex escape swallows every hex digit after it, so a letter from a to f directly
  // behind one would need the literal split.
  CommandOutcome printed = zqwrev(
      "report --client 17 --plan A --heading 'R\xC3\xA9vision \xE2\x80\x93 \xC3\xA9t\xC3\xA9' --pdf '" + report + "'");
  ASSERT_EQ(printed.code, 0) << printed.err;
  EXPECT_EQ(printed.out, report + ": 1 page, 1 review tag\n");
  const std::string text = PdfText(report);
  EXPECT_NE(text.find("R\xC3\xA9vision \xE2\x80\x93 \xC3\xA9t\xC3\xA9"), std::string::npos) << text;

  // The field chosen in the list is printed with its form's name in UTF-8.
  ASSERT_EQ(zqwrev("tag --client 18 --plan B --form '\xC3\x89t\xC3\xA9' --field 4 --state error").code, 0);
  CommandOutcome chosen = zqwrev(Script("go.txt", "click 2088@60,12\nkey enter\n") + " review --client 18 --plan B");
  ASSERT_EQ(chosen.code, 0) << chosen.err;
  // Table, instance, section and line were not given to `tag` and come back as 0.
  EXPECT_EQ(chosen.out, "go to form \xC3\x89t\xC3\xA9, table 0, table instance 0, section type 0, field 4, line 0\n");

  // A heading Windows-1252 cannot hold is refused by name before any window opens.
  const std::string commands[] = {"report --pdf '" + home_.file("no.pdf") + "'", "review", "list --dialog"};
  for (const std::string& command : commands) {
    CommandOutcome refused = zqwrev(command + " --client 17 --heading 'snow \xE2\x98\x83'");
    EXPECT_EQ(refused.code, 2) << command;
    // The message shows the character itself and its code point: the bytes E2 98 83 carry the bits
    // 2, 18 and 03 (hex), which make U+2603.
    EXPECT_NE(refused.err.find("--heading: '\xE2\x98\x83' (U+2603) is not a character of Windows-1252"),
              std::string::npos)
        << command << ": " << refused.err;
    EXPECT_TRUE(refused.out.empty()) << command << ": " << refused.out;
  }
  // The refusal comes before the output file is created, so not even an empty PDF is left behind.
  EXPECT_FALSE(std::filesystem::exists(home_.file("no.pdf")));
}

TEST_F(ReviewCommands, ReportOfAClientWithoutTagsIsOnePage) {
  const std::string report = home_.file("empty.pdf");
  CommandOutcome printed = zqwrev("report --client 99 --pdf '" + report + "'");
  ASSERT_EQ(printed.code, 0) << printed.err;
  // Zero takes the plural, `0 review tags`, while a single one is printed as `1 review tag`.
  EXPECT_EQ(printed.out, report + ": 1 page, 0 review tags\n");
  EXPECT_NE(PdfText(report).find("0 review tags"), std::string::npos);
}

}  // namespace
