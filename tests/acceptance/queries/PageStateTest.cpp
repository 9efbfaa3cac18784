// The page state: the precedence of the stored state names, the first plan of the letter, the
// first form whose name begins with the page's, and the stop at an error that also ends the
// search for notes.
#include <cstdio>

#include "AcceptanceHome.h"

namespace acceptance {
namespace {

using review_text::Form;
using review_text::Tag;
// Wraps the forms in the plan that the contexts below ask for; cases about other letters write out
// their own plan element.
std::string PlanA(const std::string& forms) { return "<plan ver=\"A\">" + forms + "</plan>"; }

// One row of the table: plans is the content of the cli element, page the name asked for, and the
// last two members the expected answers. The rows are filled by position.
struct PageCase {
  const char* what;
  std::string plans;
  const char* page;
  eFieldReviewState expected;
  bool note;
};

using PageState = AcceptanceTest;

TEST_F(PageState, MostPressingStateAndNoteFlag) {
  // Together the rows fix the order Err, Suspect, NeedsRev, Checked, CheckedX2, Norm. Several put
  // the winner between two weaker states, so taking just the first or the last tag would fail. The
  // order of tags also matters for notes: Err followed by a noted tag gives false, while a noted
  // tag followed by Err gives true.
  const PageCase cases[] = {
      {"checked outranks checked twice", PlanA(Form("P1", Tag("CheckedX2") + Tag("Checked") + Tag("CheckedX2"))), "P1",
       Checked, false},
      {"checked twice outranks Norm", PlanA(Form("P1", Tag("Norm") + Tag("CheckedX2"))), "P1", CheckedX2, false},
      {"needs review outranks checked", PlanA(Form("P1", Tag("Checked") + Tag("NeedsRev"))), "P1", NeedsRev, false},
      {"suspect outranks needs review", PlanA(Form("P1", Tag("NeedsRev") + Tag("Suspect") + Tag("NeedsRev"))), "P1",
       Suspect, false},
      {"an error outranks everything", PlanA(Form("P1", Tag("Suspect") + Tag("Err") + Tag("NeedsRev"))), "P1", Err,
       false},
      {"only Norm with notes", PlanA(Form("P1", Tag("Norm", "a") + Tag("Norm"))), "P1", Norm, true},
      {"odd words rank as Norm", PlanA(Form("P1", Tag("err") + Tag("SUSPECT") + Tag("Checked "))), "P1", Norm, false},
      {"odd words do not hide a real state", PlanA(Form("P1", Tag("Bogus") + Tag("Checked") + Tag("bogus"))), "P1",
       Checked, false},
      {"no form of the page", PlanA(Form("Q1", Tag("Err", "n"))), "P1", Norm, false},
      {"no plan of the letter", "<plan ver=\"B\">" + Form("P1", Tag("Err", "n")) + "</plan>", "P1", Norm, false},
      {"a longer name that begins with the page's, earlier in the plan",
       PlanA(Form("P1X", Tag("Suspect")) + Form("P1", Tag("Err"))), "P1", Suspect, false},
      {"a shorter stored name is no match", PlanA(Form("P", Tag("Err")) + Form("P1", Tag("Checked"))), "P1", Checked,
       false},
      {"an empty page name takes the first form with an id",
       "<plan ver=\"A\"><form><table id=\"0\">" + Tag("Err") + "</table></form>" + Form("Z", Tag("Checked")) +
           "</plan>",
       "", Checked, false},
      {"names are case-sensitive", PlanA(Form("p1", Tag("Err")) + Form("P1", Tag("NeedsRev"))), "P1", NeedsRev, false},
      {"the walk stops at the error before a later note", PlanA(Form("P1", Tag("Err") + Tag("Norm", "later"))), "P1",
       Err, false},
      {"a note before the error is seen", PlanA(Form("P1", Tag("Checked", "a") + Tag("Err"))), "P1", Err, true},
      {"the error's own note is seen", PlanA(Form("P1", Tag("Err", "b") + Tag("Checked", "c"))), "P1", Err, true},
      {"a note in a later table after an error is not seen",
       PlanA("<form id=\"P1\"><table id=\"0\">" + Tag("Err") + "</table><table id=\"1\">" + Tag("Norm", "n") +
             "</table></form>"),
       "P1", Err, false},
      {"notes in later tables are seen without an error",
       PlanA("<form id=\"P1\"><table id=\"0\">" + Tag("Suspect") + "</table><table id=\"1\">" + Tag("Norm", "n") +
             "</table></form>"),
       "P1", Suspect, true},
      {"other letters do not count",
       "<plan ver=\"B\">" + Form("P1", Tag("Err", "n")) + "</plan>" + PlanA(Form("P1", Tag("Checked"))), "P1", Checked,
       false},
      {"only the first plan of the letter", PlanA(Form("Q", Tag("Err"))) + PlanA(Form("P1", Tag("Err", "n"))), "P1",
       Norm, false},
      {"only the first matching form", PlanA(Form("P1", Tag("Checked")) + Form("P1", Tag("Err", "n"))), "P1", Checked,
       false},
      {"a field without attributes is never looked at",
       PlanA("<form id=\"P1\"><table id=\"0\"><field>note</field></table></form>"), "P1", Norm, false},
      {"a field with a note but no state is looked at",
       PlanA("<form id=\"P1\"><table id=\"0\"><field id=\"3\">note</field></table></form>"), "P1", Norm, true},
      {"fields and tables in odd places are passed over",
       PlanA("<form id=\"P1\">" + Tag("Err", "n") + "<row>" + Tag("Err") + "</row>" +
             "<table id=\"0\"><item state=\"Err\"/>" + Tag("NeedsRev") + "</table></form>"),
       "P1", NeedsRev, false},
      {"white space between elements",
       "\n<plan ver=\"A\">\n <form id=\"P1\">\n  <table id=\"0\">\n   " + Tag("Suspect", "x") +
           "\n  </table>\n </form>\n</plan>\n",
       "P1", Suspect, true},
  };
  // Each case stores its document under its own client number, from 401 on, so no case can read
  // the document of an earlier one.
  long client = 400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The increment takes effect before the next statement, so Open is given the same number the
    // document was stored under.
    PutDocument("<cli ver=\"2\" id=\"1\">" + c.plans + "</cli>", ++client);
    auto context = Open(1, "rv1", client);
    // Starts as the opposite of the expected answer, so the check passes only if GetPageState
    // really writes the flag, for false as well as for true.
    bool note = !c.note;
    // GetPageState takes a non-const char pointer, so it gets a writable copy of the name. The
    // last check of the loop compares the copy with the original and shows that the call left it
    // unchanged.
    char page[32];
    std::snprintf(page, sizeof page, "%s", c.page);
    EXPECT_EQ(context->GetPageState(page, &note), c.expected);
    EXPECT_EQ(note, c.note);
    EXPECT_STREQ(page, c.page);
  }
}

TEST_F(PageState, AContextWithoutATreeAnswersNormAndNoNote) {
  cTaxRev context;
  // The null document of size 0 leaves the context without a tree, so there is no plan, form or
  // tag to search.
  context.Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
  // Set to true beforehand: the false expected below then proves that the flag is written even
  // when there is nothing to walk.
  bool note = true;
  // The cast only satisfies the non-const parameter. A string literal must not be written to, so
  // this call depends on GetPageState leaving the name alone, as the table test checks for
  // contexts that have a tree.
  EXPECT_EQ(context.GetPageState(const_cast<char*>("P1"), &note), Norm);
  EXPECT_FALSE(note);
}

}  // namespace
}  // namespace acceptance
