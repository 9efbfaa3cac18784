// The page state: the precedence of the stored state names, the first plan of the letter, the
// first form whose name begins with the page's, and the stop at an error that also ends the
// search for notes.
#include <cstdio>

#include "AcceptanceHome.h"

namespace acceptance {
namespace {

std::string T(const char* state, const char* note = "") {
  std::string text = std::string("<field id=\"1\" state=\"") + state + "\"";
  return *note ? text + ">" + note + "</field>" : text + "/>";
}
std::string Form(const char* name, const std::string& fields) {
  return std::string("<form id=\"") + name + "\"><table id=\"0\">" + fields + "</table></form>";
}
std::string PlanA(const std::string& forms) { return "<plan ver=\"A\">" + forms + "</plan>"; }

struct PageCase {
  const char* what;
  std::string plans;
  const char* page;
  eFieldReviewState expected;
  bool note;
};

using PageState = AcceptanceTest;

TEST_F(PageState, MostPressingStateAndNoteFlag) {
  const PageCase cases[] = {
      {"checked outranks checked twice", PlanA(Form("P1", T("CheckedX2") + T("Checked") + T("CheckedX2"))), "P1",
       Checked, false},
      {"checked twice outranks Norm", PlanA(Form("P1", T("Norm") + T("CheckedX2"))), "P1", CheckedX2, false},
      {"needs review outranks checked", PlanA(Form("P1", T("Checked") + T("NeedsRev"))), "P1", NeedsRev, false},
      {"suspect outranks needs review", PlanA(Form("P1", T("NeedsRev") + T("Suspect") + T("NeedsRev"))), "P1", Suspect,
       false},
      {"an error outranks everything", PlanA(Form("P1", T("Suspect") + T("Err") + T("NeedsRev"))), "P1", Err, false},
      {"only Norm with notes", PlanA(Form("P1", T("Norm", "a") + T("Norm"))), "P1", Norm, true},
      {"odd words rank as Norm", PlanA(Form("P1", T("err") + T("SUSPECT") + T("Checked "))), "P1", Norm, false},
      {"odd words do not hide a real state", PlanA(Form("P1", T("Bogus") + T("Checked") + T("bogus"))), "P1", Checked,
       false},
      {"no form of the page", PlanA(Form("Q1", T("Err", "n"))), "P1", Norm, false},
      {"no plan of the letter", "<plan ver=\"B\">" + Form("P1", T("Err", "n")) + "</plan>", "P1", Norm, false},
      {"a longer name that begins with the page's, earlier in the plan",
       PlanA(Form("P1X", T("Suspect")) + Form("P1", T("Err"))), "P1", Suspect, false},
      {"a shorter stored name is no match", PlanA(Form("P", T("Err")) + Form("P1", T("Checked"))), "P1", Checked,
       false},
      {"an empty page name takes the first form with an id",
       "<plan ver=\"A\"><form><table id=\"0\">" + T("Err") + "</table></form>" + Form("Z", T("Checked")) + "</plan>", "",
       Checked, false},
      {"names are case-sensitive", PlanA(Form("p1", T("Err")) + Form("P1", T("NeedsRev"))), "P1", NeedsRev, false},
      {"the walk stops at the error before a later note", PlanA(Form("P1", T("Err") + T("Norm", "later"))), "P1", Err,
       false},
      {"a note before the error is seen", PlanA(Form("P1", T("Checked", "a") + T("Err"))), "P1", Err, true},
      {"the error's own note is seen", PlanA(Form("P1", T("Err", "b") + T("Checked", "c"))), "P1", Err, true},
      {"a note in a later table after an error is not seen",
       PlanA("<form id=\"P1\"><table id=\"0\">" + T("Err") + "</table><table id=\"1\">" + T("Norm", "n") +
             "</table></form>"),
       "P1", Err, false},
      {"notes in later tables are seen without an error",
       PlanA("<form id=\"P1\"><table id=\"0\">" + T("Suspect") + "</table><table id=\"1\">" + T("Norm", "n") +
             "</table></form>"),
       "P1", Suspect, true},
      {"other letters do not count", "<plan ver=\"B\">" + Form("P1", T("Err", "n")) + "</plan>" + PlanA(Form("P1", T("Checked"))),
       "P1", Checked, false},
      {"only the first plan of the letter", PlanA(Form("Q", T("Err"))) + PlanA(Form("P1", T("Err", "n"))), "P1", Norm,
       false},
      {"only the first matching form", PlanA(Form("P1", T("Checked")) + Form("P1", T("Err", "n"))), "P1", Checked,
       false},
      {"a field without attributes is never looked at",
       PlanA("<form id=\"P1\"><table id=\"0\"><field>note</field></table></form>"), "P1", Norm, false},
      {"a field with a note but no state is looked at",
       PlanA("<form id=\"P1\"><table id=\"0\"><field id=\"3\">note</field></table></form>"), "P1", Norm, true},
      {"fields and tables in odd places are passed over",
       PlanA("<form id=\"P1\">" + T("Err", "n") + "<row>" + T("Err") + "</row><table id=\"0\"><item state=\"Err\"/>" +
             T("NeedsRev") + "</table></form>"),
       "P1", NeedsRev, false},
      {"white space between elements",
       "\n<plan ver=\"A\">\n <form id=\"P1\">\n  <table id=\"0\">\n   " + T("Suspect", "x") + "\n  </table>\n </form>\n</plan>\n",
       "P1", Suspect, true},
  };
  long client = 400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutDocument("<cli ver=\"2\" id=\"1\">" + c.plans + "</cli>", ++client);
    auto context = Open(1, "rv1", client);
    bool note = !c.note;
    char page[32];
    std::snprintf(page, sizeof page, "%s", c.page);
    EXPECT_EQ(context->GetPageState(page, &note), c.expected);
    EXPECT_EQ(note, c.note);
    EXPECT_STREQ(page, c.page);
  }
}

TEST_F(PageState, AContextWithoutATreeAnswersNormAndNoNote) {
  cTaxRev context;
  context.Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
  bool note = true;
  EXPECT_EQ(context.GetPageState(const_cast<char*>("P1"), &note), Norm);
  EXPECT_FALSE(note);
}

}  // namespace
}  // namespace acceptance
