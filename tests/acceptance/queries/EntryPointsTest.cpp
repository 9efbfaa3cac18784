// The host's entry points on plan "0": the counts and the two answers about plans with tags,
// and the delete decision table with each answer, with and without right 1024, with what is
// then stored and audited.
#include "AcceptanceHome.h"
#include "HostString.h"
#include "ScopedEnv.h"
#include "SecurityFileByHand.h"
#include "afx/resources.h"
#include "win/msgbox.h"
#include "zqwres/HostResources.h"

namespace acceptance {
namespace {

// Like a stored plan with one tag, with state and note open to choice. An empty note keeps the tag
// out of the note counter.
std::string P(const char* letter, const char* state = "Err", const char* note = "n") {
  return std::string("<plan ver=\"") + letter + "\"><form id=\"F\"><table id=\"0\"><field id=\"1\" state=\"" + state +
         "\" user=\"u\" date=\"d\">" + note + "</field></table></form></plan>";
}

// Supplies what the delete call needs to ask its question: the host's resources for the text, and
// an empty message box log so that the tests can count boxes.
class EntryPoints : public AcceptanceTest {
 protected:
  void SetUp() override {
    AfxSetResourceHandle(ZqwHostResources());
    ZqwClearMessageBoxLog();
  }
  void TearDown() override { ZqwClearMessageBoxLog(); }
  void Delete(long client = kClient) {
    // The entry point takes a char pointer that is not const, hence the cast.
    ReviewTags_DeleteForInfo(static_cast<int>(client), kFamily, kSelector, 0, const_cast<char*>("rv1"));
  }
  // A security file with its users table, made as the host's user administration does.
  void MakeSecurityFile(const std::vector<std::pair<std::string, long long>>& users) {
    // One row per user, with the rights as a decimal number and blobs of zero bytes in the last
    // two columns.
    std::string rows;
    for (const auto& [code, rights] : users)
      rows += "INSERT INTO users VALUES('" + code + "', 'User " + code + "', " + std::to_string(rights) +
              ", zeroblob(16), zeroblob(32));";
    // An empty text means success. A failed ASSERT leaves only this helper, not the test that
    // called it.
    ASSERT_EQ(MakeSecurityFileByHand(home_.file("security.db"), rows), "");
  }
};

TEST_F(EntryPoints, CountForInfoCountsPlanZeroAndAnswersForOwnAndAnyPlan) {
  const struct {
    const char* what;
    std::string plans;
    // Same order as the counters of CountAllTags, for plan 0 only. In the second case the two
    // CheckedX2 tags give 2 and the notes on Suspect and Norm give 2, while the Err in plan B adds
    // nothing.
    int counters[6];
    // True when a plan 0 holds a form, even an empty one.
    bool own;
    // True when any plan holds a form, plan 0 included.
    bool any;
  } cases[] = {
      {"tags only in plan A", P("A") + P("A", "Suspect"), {0, 0, 0, 0, 0, 0}, false, true},
      {"tags in plan 0 and B",
       "<plan ver=\"0\"><form id=\"F\"><table id=\"0\"><field id=\"1\" state=\"NeedsRev\"/><field id=\"2\" "
       "state=\"Suspect\">s</field><field id=\"3\" state=\"Err\"/><field id=\"4\" state=\"Checked\"/><field id=\"5\" "
       "state=\"CheckedX2\"/><field id=\"6\" state=\"Norm\">n</field><field id=\"7\" state=\"CheckedX2\"/></table>"
       "</form></plan>" +
           P("B"),
       {1, 1, 1, 1, 2, 2},
       true,
       true},
      {"plan 0 that lost its forms", "<plan ver=\"0\"/>" + P("C"), {0, 0, 0, 0, 0, 0}, false, true},
      {"plan 0 with an empty form", "<plan ver=\"0\"><form id=\"F\"/></plan>", {0, 0, 0, 0, 0, 0}, true, true},
      {"two plans 0", P("0") + P("0", "Checked", ""), {0, 0, 1, 1, 0, 1}, true, true},
      {"no plans", "", {0, 0, 0, 0, 0, 0}, false, false},
  };
  long client = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutDocument(ClientDocument(c.plans), ++client);
    const std::optional<std::string> before = Stored(client);
    int counters[6] = {7, 7, 7, 7, 7, 7};
    // Both start as the opposite of the expected answer, so a flag the call leaves unwritten fails
    // the check.
    bool own = !c.own, any = !c.any;
    ReviewTags_CountForInfo(static_cast<int>(client), kFamily, kSelector, 0, const_cast<char*>("rv1"), &counters[0],
                            &counters[1], &counters[2], &counters[3], &counters[4], &counters[5], &own, &any);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(counters[i], c.counters[i]) << "counter " << i;
    EXPECT_EQ(own, c.own);
    EXPECT_EQ(any, c.any);
    EXPECT_EQ(Stored(client), before);
  }
  // A client without any stored document.
  int counters[6] = {7, 7, 7, 7, 7, 7};
  // Preset to true and the counters to 7: with no document at all, the call must still write every
  // answer.
  bool own = true, any = true;
  ReviewTags_CountForInfo(9999, kFamily, kSelector, 0, nullptr, &counters[0], &counters[1], &counters[2], &counters[3],
                          &counters[4], &counters[5], &own, &any);
  for (int counter : counters) EXPECT_EQ(counter, 0);
  EXPECT_FALSE(own);
  EXPECT_FALSE(any);
  // Asking about an unknown client must not create an entry for it, not even an empty one.
  EXPECT_EQ(Stored(9999), std::nullopt);
  EXPECT_EQ(ZqwMessageBoxCount(), 0u);
  EXPECT_TRUE(Audit().empty());
}

TEST_F(EntryPoints, CountForInfoNeverStoresAnUpgrade) {
  // Without the cli root element this is the older layout. The call has to read it well enough to
  // count the Err, yet leave the text exactly as it was.
  const std::string stored = Bars(WithDeclaration(P("0")));
  PutStored(stored);
  int c[6];
  bool own = false, any = false;
  ReviewTags_CountForInfo(kClient, kFamily, kSelector, 0, nullptr, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &own,
                          &any);
  EXPECT_EQ(c[2], 1);
  EXPECT_TRUE(own);
  EXPECT_TRUE(any);
  EXPECT_EQ(Stored(), stored);
}

// The decision table, every row and every answer; an answer the box has no button for
// closes it. What remains is what the store holds after the call.
TEST_F(EntryPoints, DeleteForInfoAsksByWhereTagsAreAndDeletesByTheAnswer) {
  // Needed as a separate mark because an empty remainder already means that everything was
  // deleted.
  const std::string kUnchanged = "<unchanged>";
  const struct {
    const char* what;
    std::string plans;
    UINT question;  // 0: none is asked
    UINT buttons;
    // Queued before the call, whether or not a box is expected.
    int answer;
    std::string remaining;  // plans left in the store, "" for the empty value
  } cases[] = {
      {"no tags anywhere", "", 0, 0, IDOK, kUnchanged},
      {"no tags, plans without forms", "<plan ver=\"0\"/><plan ver=\"B\"/>", 0, 0, IDOK, kUnchanged},
      {"only others, OK", P("A") + P("C"), 3115, MB_OKCANCEL, IDOK, ""},
      {"only others, Cancel", P("A"), 3115, MB_OKCANCEL, IDCANCEL, kUnchanged},
      {"only others, Yes is no button", P("A"), 3115, MB_OKCANCEL, IDYES, kUnchanged},
      {"only others, plan 0 without forms, OK", "<plan ver=\"0\"/>" + P("C"), 3115, MB_OKCANCEL, IDOK, ""},
      {"only own, OK", P("0"), 815, MB_OKCANCEL, IDOK, ""},
      {"only own, Cancel", P("0"), 815, MB_OKCANCEL, IDCANCEL, kUnchanged},
      {"only own with empty forms, OK", "<plan ver=\"0\"><form id=\"F\"/></plan><plan ver=\"A\"/>", 815, MB_OKCANCEL,
       IDOK, ""},
      {"two plans 0, OK", P("0") + P("0"), 815, MB_OKCANCEL, IDOK, ""},
      {"both, Yes", P("0") + P("B"), 3114, MB_YESNOCANCEL, IDYES, ""},
      {"both, No", P("B") + P("0") + P("E"), 3114, MB_YESNOCANCEL, IDNO, P("B") + P("E")},
      {"both, Cancel", P("0") + P("B"), 3114, MB_YESNOCANCEL, IDCANCEL, kUnchanged},
      {"both, OK is no button", P("0") + P("B"), 3114, MB_YESNOCANCEL, IDOK, kUnchanged},
  };
  long client = 700;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++client;
    // Keeps the box count at 0 or 1 for each case, and makes index 0 the box of this case.
    ZqwClearMessageBoxLog();
    PutDocument(ClientDocument(c.plans), client);
    const std::optional<std::string> before = Stored(client);
    const size_t events_before = Audit().size();
    ZqwQueueMessageBoxAnswer(c.answer);
    Delete(client);
    if (c.question == 0) {
      EXPECT_EQ(ZqwMessageBoxCount(), 0u);
    } else {
      // An ASSERT, because the record read next exists only if a box was shown.
      ASSERT_EQ(ZqwMessageBoxCount(), 1u);
      const ZQW_MESSAGE_BOX_RECORD box = ZqwMessageBoxAt(0);
      EXPECT_EQ(std::string(box.text), HostString(c.question));
      // The mask strips the icon and default button bits, so only the set of buttons is compared.
      EXPECT_EQ(box.type & MB_TYPEMASK, c.buttons);
      EXPECT_EQ(box.help_id, 48u);
    }
    const std::vector<AuditEvent> audit = Audit();
    const std::vector<AuditEvent> added(audit.begin() + static_cast<long>(events_before), audit.end());
    // Covers Cancel, answers without a button and the cases without a question: neither the store
    // nor the audit may change.
    if (c.remaining == kUnchanged) {
      EXPECT_EQ(Stored(client), before);
      EXPECT_TRUE(added.empty());
    } else {
      if (c.remaining.empty()) {
        // Deleting the last plan leaves an empty value in the store, not a document with a bare
        // root.
        EXPECT_EQ(Stored(client), std::optional<std::string>(""));
      } else {
        EXPECT_EQ(StoredChecked(client), Bars(WithDeclaration(ClientDocument(c.remaining))));
      }
      // The event carries '0' even when only other plans were deleted, as after OK on 3115,
      // because the call works on plan 0.
      const std::vector<AuditEvent> one = {{kFamily, client, 44, '0', 0, ""}};
      EXPECT_EQ(added, one);
    }
    // No question was asked: the queued answer is still waiting; take it here.
    if (c.question == 0) {
      // Left in the queue, this answer would be given to the question of the next case. The check
      // also proves that the call did not consume it.
      EXPECT_EQ(MessageBoxA(nullptr, "drain", "test", MB_OKCANCEL), c.answer);
    }
  }
}

TEST_F(EntryPoints, DeleteForInfoOnAnOlderLayoutStoresTheNewLayout) {
  PutStored(Bars(WithDeclaration(P("0") + P("A"))));
  // No keeps the other plans, so plan A survives and shows the layout in which it is written back.
  ZqwQueueMessageBoxAnswer(IDNO);
  Delete();
  ASSERT_EQ(ZqwMessageBoxCount(), 1u);
  EXPECT_EQ(StoredChecked(), Bars(WithDeclaration(ClientDocument(P("A")))));
}

TEST_F(EntryPoints, DeleteForInfoNeedsRight1024) {
  // LOW adds up to 2563, which lacks the bit 1024 although the number is larger than it; BIG also
  // has a bit above the lowest 16. This tells a test of the bit from a comparison of numbers or of
  // the whole value.
  MakeSecurityFile({{"LOW", 1 | 2 | 512 | 2048}, {"ALL", 0xFFFF}, {"REV", 1024}, {"BIG", 1024 + 65536}, {"NONE", 0}});
  PutDocument(ClientDocument(P("0")));
  const std::optional<std::string> before = Stored();
  // STRANGER has no row in the table, and "rev" differs from REV only in letter case; both are
  // refused like users without the right.
  for (const char* user : {"LOW", "NONE", "STRANGER", "rev"}) {
    SCOPED_TRACE(user);
    ScopedEnv current("ZQW_USER", user);
    ZqwClearMessageBoxLog();
    ZqwQueueMessageBoxAnswer(IDOK);
    Delete();
    // The right is checked before anything is asked, so a refused user sees no question.
    EXPECT_EQ(ZqwMessageBoxCount(), 0u);
    EXPECT_EQ(Stored(), before);
    // The answer was not taken: take it now with a box of our own, so the queue is empty.
    EXPECT_EQ(MessageBoxA(nullptr, "drain", "test", MB_OKCANCEL), IDOK);
  }
  EXPECT_TRUE(Audit().empty());
  for (const char* user : {"REV", "ALL", "BIG"}) {
    SCOPED_TRACE(user);
    ScopedEnv current("ZQW_USER", user);
    // Stored afresh for each user, since the deletion by the one before left the value empty.
    PutDocument(ClientDocument(P("0")));
    ZqwClearMessageBoxLog();
    ZqwQueueMessageBoxAnswer(IDOK);
    Delete();
    EXPECT_EQ(ZqwMessageBoxCount(), 1u);
    EXPECT_EQ(Stored(), std::optional<std::string>(""));
  }
  // One event for each of the three permitted users.
  EXPECT_EQ(Audit().size(), 3u);
}

}  // namespace
}  // namespace acceptance
