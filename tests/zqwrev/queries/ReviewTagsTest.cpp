// The host's entry points: counts of plan "0", and deleting after the user's answer to the
// question the decision table picks, with the host's strings and help context 48.
#include "HostString.h"
#include "ReviewStoreFixture.h"
#include "ScopedEnv.h"
#include "afx/CString.h"
#include "afx/resources.h"
#include "queries/ReviewTags.h"
#include "win/msgbox.h"
#include "zqwres/HostResources.h"
#include "zqwutil/SecurityUsers.h"

namespace reviewtest {
namespace {

// Builds one plan holding a single form, table "0" and one field in state "Err" with the note "n".
// Because of that note, such a plan raises both the error counter and the note counter. Calls can
// be joined with + to make sibling plans, which ClientDocument then wraps into a document.
std::string PlanWithTag(const char* letter, int field = 1) {
  return std::string("<plan ver=\"") + letter + "\"><form id=\"F\"><table id=\"0\"><field id=\"" +
         std::to_string(field) + "\" state=\"Err\" user=\"u\" date=\"d\">n</field></table></form></plan>";
}

class ReviewTags : public ReviewStoreTest {
 protected:
  // The resource handle is set before a test looks up a question's text. The message box log is
  // not held by the fixture, so it is emptied before and after a test to let the counts start at
  // zero.
  void SetUp() override {
    AfxSetResourceHandle(ZqwHostResources());
    ZqwClearMessageBoxLog();
  }
  void TearDown() override { ZqwClearMessageBoxLog(); }

  // The entry point takes a writable char pointer, hence the cast. The text is a literal, so
  // nothing may write through that pointer.
  void Delete() { ReviewTags_DeleteForInfo(kClient, kFamily, kSelector, 0, const_cast<char*>("ab1")); }
};

TEST_F(ReviewTags, CountForInfoCountsPlanZeroAndTellsWhichPlansHaveTags) {
  const struct {
    const char* what;
    std::string plans;
    int errors;
    // Whether plan "0" itself has tags; an empty <plan ver="0"/> does not qualify.
    bool own;
    // Whether a plan of whatever letter has tags, plan "0" included.
    bool any;
  } cases[] = {
      {"tags only in plan A", PlanWithTag("A"), 0, false, true},
      {"tags in plan 0 and B", PlanWithTag("0") + PlanWithTag("B"), 1, true, true},
      {"plan 0 without forms", "<plan ver=\"0\"/>" + PlanWithTag("C"), 0, false, true},
      {"no plans", "", 0, false, false},
  };
  // A separate client number per case, from 501 on, keeps one case's document out of the next.
  long client = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDocument(ClientDocument(c.plans), ++client);
    // The counters start at 9 and the flags at the opposite of the expected value, so an output
    // the call leaves unwritten fails the case.
    int counters[6] = {9, 9, 9, 9, 9, 9};
    bool own = !c.own, any = !c.any;
    ReviewTags_CountForInfo(client, kFamily, kSelector, 0, nullptr, &counters[0], &counters[1], &counters[2],
                            &counters[3], &counters[4], &counters[5], &own, &any);
    // With tags in plans 0 and B the result is 1, not 2: the error in plan B only shows in the
    // "any" flag.
    EXPECT_EQ(counters[2], c.errors);
    EXPECT_EQ(counters[5], c.errors);  // each error carries a note
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(counters[i], 0);
    EXPECT_EQ(own, c.own);
    EXPECT_EQ(any, c.any);
  }
  // Counting only reads: it asks no question and adds no audit event.
  EXPECT_EQ(ZqwMessageBoxCount(), 0u);
  EXPECT_TRUE(AuditEvents().empty());
}

// The question follows from where the tags are: 3115 for other plans only, 815 for plan "0" only,
// 3114 for both. Only 3114 has a No, which removes plan "0" and keeps the others. OK and Yes
// delete all plans, and Cancel stores nothing.
TEST_F(ReviewTags, DeleteForInfoAsksByWhereTagsAreAndDeletesByTheAnswer) {
  const struct {
    const char* what;
    std::string plans;
    UINT question;  // 0: none asked
    UINT buttons;
    int answer;
    std::string remaining;  // plans left in the store; "<same>" when nothing was stored
  } cases[] = {
      {"no tags", "<plan ver=\"0\"/>", 0, 0, IDOK, "<same>"},
      {"only others, OK", PlanWithTag("A"), 3115, MB_OKCANCEL, IDOK, ""},
      {"only others, Cancel", PlanWithTag("A"), 3115, MB_OKCANCEL, IDCANCEL, "<same>"},
      {"only own, OK", PlanWithTag("0"), 815, MB_OKCANCEL, IDOK, ""},
      {"only own, Cancel", PlanWithTag("0"), 815, MB_OKCANCEL, IDCANCEL, "<same>"},
      {"both, Yes", PlanWithTag("0") + PlanWithTag("B"), 3114, MB_YESNOCANCEL, IDYES, ""},
      {"both, No", PlanWithTag("0") + PlanWithTag("B"), 3114, MB_YESNOCANCEL, IDNO, PlanWithTag("B")},
      {"both, Cancel", PlanWithTag("0") + PlanWithTag("B"), 3114, MB_YESNOCANCEL, IDCANCEL, "<same>"},
      {"plan 0 without forms counts as no tags", "<plan ver=\"0\"/>" + PlanWithTag("C"), 3115, MB_OKCANCEL, IDOK, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZqwClearMessageBoxLog();
    StoreDocument(ClientDocument(c.plans));
    // Read back from the store, because the stored text may differ from the text handed to
    // StoreDocument.
    const std::string before = Stored();
    // Events of earlier cases stay in the log, so only those past this index belong to the current
    // case.
    const size_t events_before = AuditEvents().size();
    // An answer is queued only when a question is due; a spare one would stay in the queue and
    // answer a later case's question.
    if (c.question != 0) ZqwQueueMessageBoxAnswer(c.answer);
    Delete();
    if (c.question == 0) {
      EXPECT_EQ(ZqwMessageBoxCount(), 0u);
    } else {
      ASSERT_EQ(ZqwMessageBoxCount(), 1u);
      const ZQW_MESSAGE_BOX_RECORD box = ZqwMessageBoxAt(0);
      EXPECT_EQ(std::string(box.text), HostString(c.question));
      // The mask drops the icon and default button bits, leaving the set of buttons to compare.
      EXPECT_EQ(box.type & MB_TYPEMASK, c.buttons);
      EXPECT_EQ(box.help_id, 48u);
    }
    const std::vector<AuditEvent> events = AuditEvents();
    const std::vector<AuditEvent> new_events(events.begin() + static_cast<long>(events_before), events.end());
    if (c.remaining == "<same>") {
      EXPECT_EQ(Stored(), before);
      EXPECT_TRUE(new_events.empty());
    } else {
      // Once no plan is left the store holds empty text, not a root element without plans.
      EXPECT_EQ(Stored(), c.remaining.empty() ? "" : StoredForm(ClientDocument(c.remaining)));
      // One event per deletion, the same for OK, Yes and No, even when only plans of other letters
      // were removed.
      const std::vector<AuditEvent> expected = {{kFamily, kClient, 44, '0', 0, ""}};
      EXPECT_EQ(new_events, expected);
    }
  }
  // No answer was left over: the next question gets the answer queued for it.
  ZqwClearMessageBoxLog();
  ZqwQueueMessageBoxAnswer(IDCANCEL);
  StoreDocument(ClientDocument(PlanWithTag("0")));
  Delete();
  ASSERT_EQ(ZqwMessageBoxCount(), 1u);
  EXPECT_EQ(ZqwMessageBoxAt(0).answer, IDCANCEL);
}

TEST_F(ReviewTags, DeleteForInfoWithoutTheRightAsksNothingAndDeletesNothing) {
  ASSERT_TRUE(zqwutil::CreateSecurityFile(home_.path().string()).ok());
  ASSERT_TRUE(zqwutil::AddUser(home_.path().string(), "LOW", "Low Rights", 1 | 2048, "pw").ok());
  ASSERT_TRUE(zqwutil::AddUser(home_.path().string(), "REV", "Reviewer", 1024, "pw").ok());
  StoreDocument(ClientDocument(PlanWithTag("0")));
  const std::string before = Stored();
  {
    ScopedEnv user("ZQW_USER", "LOW");
    // If a question did come up here, this OK would let the deletion through and the comparison of
    // the stored text would show it.
    ZqwQueueMessageBoxAnswer(IDOK);
    Delete();
    EXPECT_EQ(ZqwMessageBoxCount(), 0u);
    EXPECT_EQ(Stored(), before);
  }
  {
    // The queued answer is still waiting and now goes to the reviewer's question.
    ScopedEnv user("ZQW_USER", "REV");
    Delete();
    // The log was not cleared in between, so a count of 1 also confirms that the first attempt
    // asked nothing.
    EXPECT_EQ(ZqwMessageBoxCount(), 1u);
    EXPECT_EQ(Stored(), "");
  }
}

TEST(HostStrings, TheDeleteQuestionsAndTheListTitleAreInTheHostsResources) {
  AfxSetResourceHandle(ZqwHostResources());
  for (UINT id : {815u, 3114u, 3115u, 58557u}) EXPECT_FALSE(HostString(id).empty()) << id;
  EXPECT_EQ(HostString(58557), "Review list");
}

}  // namespace
}  // namespace reviewtest
