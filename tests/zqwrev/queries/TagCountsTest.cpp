// Tag counts per state and the plans that carry tags, over documents shaped to show which
// plans, fields and attributes are counted.
#include "ReviewStoreFixture.h"

namespace reviewtest {
namespace {

using review_text::Plan;
using review_text::Tag;

using TagCounts = ReviewStoreTest;

// Plan index 1 stands for letter "A" in these cases, so the counters cover the A plans only.
// Fields are reached through plan, form, table and field elements: in the last case the fields
// under "page" and "row" and the "item" element are ignored, which leaves one suspect out of three
// fields and a total of 1.
TEST_F(TagCounts, CountsOfThePlanAndPlansWithTags) {
  const struct {
    const char* what;
    std::string plans;
    int counters[6];  // needs review, suspect, error, checked, checked twice, with a note
    // The sum of the six counters, not the number of fields: one error with a note gives 1 + 1 =
    // 2.
    int total;
    // Plans of all letters that hold at least one form, even an empty one. Plans are counted, not
    // letters, so two A plans give 2.
    int all_plans;
    // The same count limited to the letter of the loaded context.
    int own_plans;
  } cases[] = {
      {"only another plan has tags", Plan("B", Tag(1, "Err") + Tag(2, "Suspect")), {0, 0, 0, 0, 0, 0}, 0, 1, 0},
      {"other plans before and after are not counted",
       Plan("B", Tag(1, "Err")) + Plan("A", Tag(1, "Checked")) + Plan("0", Tag(1, "Err")),
       {0, 0, 0, 1, 0, 0},
       1,
       3,
       1},
      {"one field of each state",
       Plan("A", Tag(1, "NeedsRev") + Tag(2, "Suspect") + Tag(3, "Err") + Tag(4, "Checked") + Tag(5, "CheckedX2") +
                     Tag(6, "Norm")),
       {1, 1, 1, 1, 1, 0},
       5,
       1,
       1},
      {"a note under Norm is counted only as a note", Plan("A", Tag(1, "Norm", "n")), {0, 0, 0, 0, 0, 1}, 1, 1, 1},
      {"an error with a note counts twice", Plan("A", Tag(1, "Err", "n")), {0, 0, 1, 0, 0, 1}, 2, 1, 1},
      {"unknown words and other letter case count nowhere",
       Plan("A", Tag(1, "err") + Tag(2, "ERR") + Tag(3, "Bogus") + "<field id=\"4\"/>"),
       {0, 0, 0, 0, 0, 0},
       0,
       1,
       1},
      {"two plans of the letter are both counted",
       Plan("A", Tag(1, "Err")) + Plan("A", Tag(2, "Err", "x")),
       {0, 0, 2, 0, 0, 1},
       3,
       2,
       2},
      {"a plan with an empty form has tags but counts nothing",
       "<plan ver=\"A\"><form id=\"F\"/></plan>",
       {0, 0, 0, 0, 0, 0},
       0,
       1,
       1},
      {"a plan without forms has no tags",
       "<plan ver=\"A\"/><plan ver=\"B\"><table id=\"0\"/></plan>",
       {0, 0, 0, 0, 0, 0},
       0,
       0,
       0},
      {"elements of other names are passed over",
       "<plan ver=\"A\"><page id=\"F\"><table id=\"0\">" + Tag(1, "Err") + "</table></page><form id=\"G\"><row>" +
           Tag(2, "Err") + "</row><table id=\"0\"><item state=\"Err\"/>" + Tag(3, "Suspect") + "</table></form></plan>",
       {0, 1, 0, 0, 0, 0},
       1,
       1,
       1},
  };
  // Incremented before use, so the first case is stored under client 301 and no two cases share a
  // document.
  long client = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDocument("<cli ver=\"2\" id=\"1\">" + c.plans + "</cli>", ++client);
    auto context = Load(1, "ab1", client);
    for (int round = 0; round < 2; ++round) {  // every call starts from zero
      // A call that added to the caller's values would turn -7 into -6 instead of 1. The second
      // round on the same context would show totals carried over inside it.
      int counters[6] = {-7, -7, -7, -7, -7, -7};
      EXPECT_EQ(
          context->CountAllTags(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4], &counters[5]),
          c.total);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(counters[i], c.counters[i]) << "counter " << i;
    }
    // True counts the plans of all letters, false only those of the context's own letter.
    EXPECT_EQ(context->GetPlansWithTagsCount(true), c.all_plans);
    EXPECT_EQ(context->GetPlansWithTagsCount(false), c.own_plans);
  }
}

// Initialise sets the client, family and plan but loads no document. The call must still overwrite
// the caller's counters, so the fives have to become zeros even though there is nothing to walk.
TEST_F(TagCounts, AContextWithoutATreeCountsNothing) {
  cTaxRev context;
  context.Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
  int counters[6] = {5, 5, 5, 5, 5, 5};
  EXPECT_EQ(context.CountAllTags(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4], &counters[5]),
            0);
  for (int counter : counters) EXPECT_EQ(counter, 0);
  EXPECT_EQ(context.GetPlansWithTagsCount(true), 0);
  // Null counters are allowed.
  EXPECT_EQ(context.CountAllTags(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace reviewtest
