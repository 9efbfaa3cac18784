// The document's load and store when memory runs out, at each allocation they make in turn
// (one failing, or every one from there on): each ends as a reported failure or a success,
// never a crash, an exception out of the module, a tag half set or a document half stored.
// Under the sanitizer suite a leak on any of these paths fails the run as well.
#include <functional>

#include "FailingAllocations.h"
#include "ReviewStoreFixture.h"

namespace reviewtest {
namespace {

const std::string kDocument =
    "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F\"><table id=\"0\"><field id=\"1\" state=\"Err\" "
    "user=\"u\" date=\"d\">keep me</field><field id=\"2\" state=\"Checked\" user=\"u\" date=\"d\">&amp; me</field>"
    "</table></form><form id=\"G\"><table id=\"3\" inst=\"1\" elem=\"6\"><field id=\"9\" inst=\"2\" state=\"Suspect\" "
    "user=\"v\" date=\"e\"/></table></form></plan></cli>";

struct Outcome {
  int result = -1;
  bool threw = false;
  bool allocation_failed = false;
};

// Runs `step` with allocation `index` failing (and every later one when `persistent`).
// Nothing of the test framework runs while the failure is armed.
Outcome RunFailing(std::size_t index, bool persistent, const std::function<int()>& step) {
  Outcome outcome;
  failing_allocations::Arm(index, persistent);
  try {
    outcome.result = step();
  } catch (...) {
    outcome.threw = true;
  }
  outcome.allocation_failed = failing_allocations::Disarm();
  return outcome;
}

class OutOfMemory : public ReviewStoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::unique_ptr<cTaxRev> Initialised() {
    auto context = std::make_unique<cTaxRev>();
    context->Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("ab1"), 0);
    return context;
  }
  std::string FieldNote(cTaxRev& context, int field) {
    CString note;
    eFieldReviewState state = Norm;
    context.GetFieldState("F", 0, 0, 0, field, 0, &state, &note, nullptr, nullptr);
    return std::string(note.GetString()) + "/" + FieldReviewStateName(state);
  }
};

// A run that needed no failure ends the sweep; the bound only keeps a fault from looping.
constexpr std::size_t kMostAllocations = 20000;

TEST_P(OutOfMemory, ReadingEitherLoadsTheWholeDocumentOrRefusesToStoreOverIt) {
  const bool persistent = GetParam();
  StoreDocument(kDocument);
  const std::string stored = Stored();
  for (std::size_t index = 0; index < kMostAllocations; ++index) {
    auto context = Initialised();
    const Outcome read = RunFailing(index, persistent, [&] { return context->ReadBuffer(); });
    ASSERT_FALSE(read.threw) << "allocation " << index;
    ASSERT_TRUE(read.result == 0 || read.result == 1) << "allocation " << index;
    const bool whole = FieldNote(*context, 1) == "keep me/Err" && FieldNote(*context, 2) == "& me/Checked";
    if (!whole) {
      // A context that did not read the whole document never writes over it.
      context->SetFieldState("F", 0, 0, 0, 5, 0, Suspect, "new");
      context->WriteBuffer();
      EXPECT_EQ(Stored(), stored) << "allocation " << index;
    }
    if (!read.allocation_failed) return;
  }
  FAIL() << "ReadBuffer still allocates after " << kMostAllocations << " allocations";
}

TEST_P(OutOfMemory, StoringLeavesEitherTheOldDocumentOrTheNewOne) {
  const bool persistent = GetParam();
  StoreDocument(kDocument);
  const std::string old_document = Stored();
  for (std::size_t index = 0; index < kMostAllocations; ++index) {
    auto context = Load(1);
    context->SetFieldState("F", 0, 0, 0, 1, 0, Checked, "done");
    // What a write that nothing disturbs stores of the same tree (its time stamp included).
    cTaxRev twin(*context);
    const std::size_t events_before = AuditEvents().size();
    const Outcome write = RunFailing(index, persistent, [&] { return context->WriteBuffer(); });
    ASSERT_FALSE(write.threw) << "allocation " << index;
    const std::string stored = Stored();
    StoreRaw(old_document);
    if (write.result == 0) {
      ASSERT_EQ(twin.WriteBuffer(), 0);
      EXPECT_EQ(stored, Stored()) << "allocation " << index;
      EXPECT_NE(stored, old_document) << "allocation " << index;
    } else {
      ASSERT_EQ(write.result, 1) << "allocation " << index;
      EXPECT_EQ(stored, old_document) << "allocation " << index;
      EXPECT_EQ(AuditEvents().size(), events_before) << "allocation " << index;
    }
    StoreRaw(old_document);
    if (!write.allocation_failed) return;
  }
  FAIL() << "WriteBuffer still allocates after " << kMostAllocations << " allocations";
}

TEST_P(OutOfMemory, SettingATagEitherSetsItWholeOrKeepsTheEarlierOne) {
  const bool persistent = GetParam();
  StoreDocument(kDocument);
  struct Update {
    const char* form;
    int table, table_instance, section, field;
  };
  // A field that has a tag, one in a table that exists, and one whose form does not exist.
  for (const Update& update : {Update{"F", 0, 0, 0, 1}, Update{"F", 0, 0, 0, 7}, Update{"H", 4, 1, 6, 2}}) {
    for (std::size_t index = 0; index < kMostAllocations; ++index) {
      auto context = Load(1);
      CString before_note;
      eFieldReviewState before_state = Norm;
      context->GetFieldState(update.form, update.table, update.table_instance, update.section, update.field, 0,
                             &before_state, &before_note, nullptr, nullptr);
      const int plans_before = context->GetPlansWithTagsCount(true);
      const Outcome set = RunFailing(index, persistent, [&] {
        return context->SetFieldState(update.form, update.table, update.table_instance, update.section, update.field, 0,
                                      Suspect, "changed");
      });
      ASSERT_FALSE(set.threw) << update.form << " allocation " << index;
      CString note;
      eFieldReviewState state = Norm;
      char user[100] = {};
      context->GetFieldState(update.form, update.table, update.table_instance, update.section, update.field, 0, &state,
                             &note, user, nullptr);
      const bool set_whole =
          state == Suspect && std::string(note.GetString()) == "changed" && std::string(user) == "ab1";
      const bool kept = state == before_state && std::string(note.GetString()) == before_note.GetString();
      EXPECT_TRUE(set_whole || kept) << update.form << " field " << update.field << " allocation " << index;
      if (!set_whole) {
        EXPECT_EQ(context->GetPlansWithTagsCount(true), plans_before) << "allocation " << index;
      }
      // Whatever happened, the tree stores and reads back.
      ASSERT_EQ(context->WriteBuffer(), 0) << "allocation " << index;
      auto again = Load(1);
      EXPECT_EQ(FieldNote(*again, 2), "& me/Checked") << "allocation " << index;
      StoreDocument(kDocument);
      if (!set.allocation_failed) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OneFailing, OutOfMemory, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(EveryOneFailing, OutOfMemory, ::testing::Values(true));

}  // namespace
}  // namespace reviewtest
