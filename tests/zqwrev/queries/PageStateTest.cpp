// The page state: the precedence of states, the form found by the beginning of its name, and
// the early stop at an error that also ends the search for notes.
#include "ReviewStoreFixture.h"

namespace reviewtest {
namespace {

using review_text::Form;
using review_text::Tag;

using PageState = ReviewStoreTest;

// Stores a review document for each case, loads it into a context and asks GetPageState for a
// page's state and whether it has a note. The search takes the first plan with the letter A, then
// the first form in it whose id begins with the page name, and looks no further if that choice
// turns out empty or mild. Within the form the highest-ranking state wins, and an Err ends the
// walk at once, so notes after it go unseen.
TEST_F(PageState, MostPressingStateOfThePage) {
  // The order of forms matters more than an exact name: with P12 before P1, page "P1" gets P12's
  // Suspect and not P1's Err. An empty page name fits any id, but a form with no id is passed
  // over, so Z is chosen. A page that is not found gives Norm and no note, even if another form
  // has one.
  const struct {
    const char* what;
    std::string plans;
    const char* page;
    eFieldReviewState expected;
    bool note;
  } cases[] = {
      {"checked outranks checked twice",
       "<plan ver=\"A\">" + Form("P1", Tag("CheckedX2") + Tag("Checked") + Tag("CheckedX2")) + "</plan>", "P1", Checked,
       false},
      {"suspect outranks needs review",
       "<plan ver=\"A\">" + Form("P1", Tag("NeedsRev") + Tag("Suspect") + Tag("NeedsRev")) + "</plan>", "P1", Suspect,
       false},
      {"an error outranks everything",
       "<plan ver=\"A\">" + Form("P1", Tag("Suspect") + Tag("Err") + Tag("NeedsRev")) + "</plan>", "P1", Err, false},
      {"notes under Norm", "<plan ver=\"A\">" + Form("P1", Tag("Norm", "a") + Tag("Norm")) + "</plan>", "P1", Norm,
       true},
      {"unknown words rank as Norm", "<plan ver=\"A\">" + Form("P1", Tag("err") + Tag("X")) + "</plan>", "P1", Norm,
       false},
      {"no form of the page", "<plan ver=\"A\">" + Form("Q1", Tag("Err", "n")) + "</plan>", "P1", Norm, false},
      {"the first form whose name begins with the page's",
       "<plan ver=\"A\">" + Form("P12", Tag("Suspect")) + Form("P1", Tag("Err")) + "</plan>", "P1", Suspect, false},
      {"an empty page name finds the first form with an id",
       "<plan ver=\"A\"><form><table id=\"0\">" + Tag("Err") + "</table></form>" + Form("Z", Tag("Checked")) +
           "</plan>",
       "", Checked, false},
      {"the error stops the walk before a later note",
       "<plan ver=\"A\">" + Form("P1", Tag("Err") + Tag("Norm", "later")) + "</plan>", "P1", Err, false},
      {"the error's own note is seen",
       "<plan ver=\"A\">" + Form("P1", Tag("Checked", "a") + Tag("Err", "b")) + "</plan>", "P1", Err, true},
      {"a note in a later table after an error is not seen",
       "<plan ver=\"A\"><form id=\"P1\"><table id=\"0\">" + Tag("Err") + "</table><table id=\"1\">" + Tag("Norm", "n") +
           "</table></form></plan>",
       "P1", Err, false},
      {"other plan letters do not count",
       "<plan ver=\"B\">" + Form("P1", Tag("Err", "n")) + "</plan><plan ver=\"A\">" + Form("P1", Tag("Checked")) +
           "</plan>",
       "P1", Checked, false},
      {"only the first plan of the letter is examined",
       "<plan ver=\"A\">" + Form("Q", Tag("Err")) + "</plan><plan ver=\"A\">" + Form("P1", Tag("Err")) + "</plan>",
       "P1", Norm, false},
      {"only the first matching form is examined",
       "<plan ver=\"A\">" + Form("P1", Tag("Checked")) + Form("P1", Tag("Err")) + "</plan>", "P1", Checked, false},
      {"a field without attributes is never looked at",
       "<plan ver=\"A\"><form id=\"P1\"><table id=\"0\"><field>note</field></table></form></plan>", "P1", Norm, false},
  };
  long client = 400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new client number for each case, from 401 up, keeps the documents apart, so a load cannot
    // pick up an earlier case's document.
    StoreDocument("<cli ver=\"2\" id=\"1\">" + c.plans + "</cli>", ++client);
    auto context = Load(1, "ab1", client);
    // Starts as the opposite of the expected answer, so the check below fails if GetPageState
    // leaves the flag unwritten.
    bool note = !c.note;
    EXPECT_EQ(context->GetPageState(const_cast<char*>(c.page), &note), c.expected);
    EXPECT_EQ(note, c.note);
  }
}

TEST_F(PageState, AContextWithoutATreeAnswersNormAndNoNote) {
  cTaxRev context;
  // Initialise alone loads no document, so there is no tree to search; the flag starts true to
  // prove that it is still cleared.
  context.Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
  bool note = true;
  EXPECT_EQ(context.GetPageState(const_cast<char*>("P1"), &note), Norm);
  EXPECT_FALSE(note);
}

}  // namespace
}  // namespace reviewtest
