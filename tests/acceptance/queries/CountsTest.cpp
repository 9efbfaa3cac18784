// Tag counts per state and the plans that carry tags, on hand-made documents: duplicate
// plans, elements in odd places, odd state words, missing attributes, white space.
#include "AcceptanceHome.h"

namespace acceptance {
namespace {

using review_text::Plan;
using review_text::Tag;

// One document and the answers expected for a context opened on plan A.
struct CountCase {
  const char* what;
  // The content of the root element only; the loop below wraps it in the cli element.
  std::string plans;
  // In the order of the parameters of CountAllTags. The last counter is independent of the others,
  // so an Err with a note raises both the third and the sixth.
  int counters[6];  // needs review, suspect, error, checked, checked twice, with a note
  // Plans of any letter, or of none, that hold a form.
  int all_plans;
  // The same, limited to plans whose ver is the letter of the context.
  int own_plans;
};

using Counts = AcceptanceTest;

TEST_F(Counts, CountsAndPlansWithTags) {
  // In the case of elements in odd places, only Tag 7 is counted: it alone sits directly in a
  // table that is directly in a form of a top-level plan A. Tag 6 is one table too deep, Tag 5 is
  // inside a row, and Tag 8 belongs to a form outside any plan.
  const CountCase cases[] = {
      {"no plan of the letter; other plans still count for all",
       Plan("B", Tag(1, "Err") + Tag(2, "Suspect", "n")),
       {0, 0, 0, 0, 0, 0},
       1,
       0},
      {"other plans before and after are not counted",
       Plan("B", Tag(1, "Err")) + Plan("A", Tag(1, "Checked")) + Plan("0", Tag(1, "Err")),
       {0, 0, 0, 1, 0, 0},
       3,
       1},
      {"one of each state",
       Plan("A", Tag(1, "NeedsRev") + Tag(2, "Suspect") + Tag(3, "Err") + Tag(4, "Checked") + Tag(5, "CheckedX2") +
                     Tag(6, "Norm")),
       {1, 1, 1, 1, 1, 0},
       1,
       1},
      {"several of one state",
       Plan("A", Tag(1, "Suspect") + Tag(2, "Suspect") + Tag(3, "Suspect")),
       {0, 3, 0, 0, 0, 0},
       1,
       1},
      {"Norm with a note", Plan("A", Tag(1, "Norm", "n")), {0, 0, 0, 0, 0, 1}, 1, 1},
      {"Err with a note", Plan("A", Tag(1, "Err", "n")), {0, 0, 1, 0, 0, 1}, 1, 1},
      {"a note of one space counts", Plan("A", Tag(1, "Checked", " ")), {0, 0, 0, 1, 0, 1}, 1, 1},
      {"odd state words and letter case",
       Plan("A", Tag(1, "err") + Tag(2, "ERR") + Tag(3, "Bogus") + Tag(4, "") + Tag(5, "Err ") + Tag(6, " Err") +
                     Tag(7, "CheckedX3") + Tag(8, "Checked\n")),
       {0, 0, 0, 0, 0, 0},
       1,
       1},
      {"a field without state, with a note", Plan("A", "<field id=\"1\">n</field><field/>"), {0, 0, 0, 0, 0, 1}, 1, 1},
      {"two plans of the letter are both counted",
       Plan("A", Tag(1, "Err")) + Plan("B", Tag(1, "Err")) + Plan("A", Tag(2, "Err", "x")),
       {0, 0, 2, 0, 0, 1},
       3,
       2},
      {"a plan with an empty form has tags and counts nothing",
       "<plan ver=\"A\"><form id=\"F\"/></plan>",
       {0, 0, 0, 0, 0, 0},
       1,
       1},
      {"a form without id still makes tags", "<plan ver=\"A\"><form/></plan>", {0, 0, 0, 0, 0, 0}, 1, 1},
      {"plans without forms have no tags",
       "<plan ver=\"A\"/><plan ver=\"B\"><table id=\"0\">" + Tag(1, "Err") + "</table></plan>",
       {0, 0, 0, 0, 0, 0},
       0,
       0},
      {"plans without a ver",
       "<plan><form id=\"F\"/></plan><plan ver=\"\"><form id=\"F\"/></plan>",
       {0, 0, 0, 0, 0, 0},
       2,
       0},
      {"letters compared whole and case-sensitive",
       Plan("a", Tag(1, "Err")) + Plan("AA", Tag(1, "Err")) + Plan("A ", Tag(1, "Err")),
       {0, 0, 0, 0, 0, 0},
       3,
       0},
      {"elements in odd places are passed over",
       "<plan ver=\"A\"><field id=\"1\" state=\"Err\"/><table id=\"0\">" + Tag(2, "Err") +
           "</table>"
           "<page id=\"F\"><table id=\"0\">" +
           Tag(3, "Err") +
           "</table></page>"
           "<form id=\"G\">" +
           Tag(4, "Err") + "<row>" + Tag(5, "Err") +
           "</row>"
           "<table id=\"0\"><item state=\"Err\"/><table id=\"1\">" +
           Tag(6, "Err") + "</table>" + Tag(7, "Suspect") + "</table></form></plan><form id=\"H\"><table id=\"0\">" +
           Tag(8, "Err") +
           "</table></form>"
           "<plan ver=\"B\"><plan ver=\"A\"><form id=\"F\"/></plan></plan>",
       {0, 1, 0, 0, 0, 0},
       1,
       1},
      {"white space between elements",
       "\n <plan ver=\"A\">\n  <form id=\"F\">\n   <table id=\"0\">\n    " + Tag(1, "Err", "n") + "\n    " +
           Tag(2, "Checked") + "\n   </table>\n  </form>\n </plan>\n",
       {0, 0, 1, 1, 0, 1},
       1,
       1},
  };
  // Each case gets its own client, from 101 up, so no case sees the document of another.
  long client = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutDocument("<cli ver=\"2\" id=\"1\">" + c.plans + "</cli>", ++client);
    auto context = Open(1, "rv1", client);
    // CountAllTags returns the sum of its six counters, not the number of tags. One Err with a
    // note therefore gives 1 + 1 = 2, and a Norm without a note gives 0.
    int total = 0;
    for (int counter : c.counters) total += counter;
    for (int round = 0; round < 2; ++round) {  // reset at every call
      // The start value -9 shows up if a counter is left unwritten or merely added to. The second
      // round on the same context would show doubled numbers if counts were carried over.
      int counters[6] = {-9, -9, -9, -9, -9, -9};
      EXPECT_EQ(
          context->CountAllTags(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4], &counters[5]),
          total);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(counters[i], c.counters[i]) << "counter " << i;
    }
    // What matters is a form directly in a top-level plan. In the odd places case, plan B holds
    // only another plan, and that inner plan A is not counted either, so the answer is 1.
    EXPECT_EQ(context->GetPlansWithTagsCount(true), c.all_plans);
    EXPECT_EQ(context->GetPlansWithTagsCount(false), c.own_plans);
    // Read-only: nothing to store afterwards.
    const std::optional<std::string> before = Stored(client);
    // Counting must not mark the tree as changed, or this call would store the text anew.
    EXPECT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(client), before);
  }
}

// The two questions differ: the counters look at states and notes, the plan count looks only for a
// form. Clearing a tag empties the former and leaves the latter at 1.
TEST_F(Counts, TagsClearedToNormStillLeaveThePlanWithTags) {
  PutDocument("<cli ver=\"2\" id=\"17\">" + Plan("A", Tag(1, "Err")) + "</cli>");
  auto context = Open(1);
  // Hits the existing tag, field 1 of table 0 in form F, and sets it to Norm with an empty note,
  // so neither a state nor a note is left to count.
  context->SetFieldState("F", 0, 0, 0, 1, 0, Norm, "");
  // No start values needed, as only the returned sum is checked here.
  int counters[6];
  EXPECT_EQ(context->CountAllTags(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4], &counters[5]),
            0);
  EXPECT_EQ(context->GetPlansWithTagsCount(false), 1);
  EXPECT_EQ(context->GetPlansWithTagsCount(true), 1);
}

TEST_F(Counts, AContextWithoutATreeCountsNothing) {
  // Initialised directly instead of through Open, and given no tree to count in.
  cTaxRev context;
  context.Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
  // Preset to 4, so the zeros below prove that the counters are written even when there is no
  // tree.
  int counters[6] = {4, 4, 4, 4, 4, 4};
  EXPECT_EQ(context.CountAllTags(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4], &counters[5]),
            0);
  for (int counter : counters) EXPECT_EQ(counter, 0);
  EXPECT_EQ(context.GetPlansWithTagsCount(true), 0);
  EXPECT_EQ(context.GetPlansWithTagsCount(false), 0);
}

}  // namespace
}  // namespace acceptance
