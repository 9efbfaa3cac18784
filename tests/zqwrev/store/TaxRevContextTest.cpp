// The review context: what Initialise keeps, when ReadBuffer and WriteBuffer refuse, which
// audit events a store records, and copies that own their own tree.
#include <cstring>

#include "ReviewStoreFixture.h"
#include "host/zqwUtil.h"

namespace reviewtest {
namespace {

// Reaches the protected members the host does not see.
class OpenTaxRev : public cTaxRev {
 public:
  using cTaxRev::Clean;
  using cTaxRev::strReplaceChar;
};

eFieldReviewState Lookup(cTaxRev& context, const char* form, int field, CString* note = nullptr,
                         std::string* user = nullptr) {
  eFieldReviewState state = Norm;
  char user_text[100] = "";
  char date[100] = "";
  context.GetFieldState(form, 0, 0, 0, field, 0, &state, note, user_text, date);
  if (user != nullptr) *user = user_text;
  return state;
}

using ReviewContext = ReviewStoreTest;

TEST_F(ReviewContext, PlanBitsSelectTheirLetterAndEveryOtherBitPlanZero) {
  const struct {
    int plan_bit;
    const char* letter;
  } cases[] = {{1, "A"}, {2, "B"}, {4, "C"}, {8, "D"}, {16, "E"}, {32, "F"}, {0, "0"}, {3, "0"}, {64, "0"}, {-1, "0"}};
  long client = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan_bit);
    auto context = Load(c.plan_bit, "ab1", ++client);
    EXPECT_EQ(context->GetPlan(), c.plan_bit);
    context->SetFieldState("F1", 0, 0, 0, 1, 0, Err, "");
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_NE(Stored(client).find(std::string("<plan ver=|") + c.letter + "|>"), std::string::npos) << Stored(client);
    const auto events = AuditEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().plan_char, PlanInt2Char(c.plan_bit));
  }
}

TEST_F(ReviewContext, UserCodeOfTheUpdatesIsTheContextsOrAQuestionMark) {
  {
    auto context = std::make_unique<cTaxRev>();
    context->Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
    ASSERT_EQ(context->ReadBuffer(), 0);
    context->SetFieldState("F1", 0, 0, 0, 1, 0, Suspect, "");
    std::string user;
    Lookup(*context, "F1", 1, nullptr, &user);
    EXPECT_EQ(user, "?");
  }
  {
    // A user code longer than the context keeps is cut, never copied past its 20 bytes.
    auto context = Load(1, "abcdefghijklmnopqrstuvwxyz0123456789");
    context->SetFieldState("F1", 0, 0, 0, 1, 0, Suspect, "");
    std::string user;
    Lookup(*context, "F1", 1, nullptr, &user);
    EXPECT_EQ(user, "abcdefghijklmnopqrs");
  }
}

TEST_F(ReviewContext, IdentityIsKnownBeforeTheDocumentIsRead) {
  cTaxRev context;
  context.Initialise(4242, kFamily, 16, kSelector, 9, const_cast<char*>("u"), 5);
  EXPECT_EQ(context.GetClientID(), 4242);
  EXPECT_EQ(context.GetPlan(), 16);
}

TEST_F(ReviewContext, ReadAndWriteRefuseWithoutInitialise) {
  OpenTaxRev never;
  EXPECT_EQ(never.ReadBuffer(), 1);
  EXPECT_EQ(never.WriteBuffer(), 1);

  OpenTaxRev cleaned;
  cleaned.Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("ab1"), 0);
  ASSERT_EQ(cleaned.ReadBuffer(), 0);
  cleaned.SetFieldState("F1", 0, 0, 0, 1, 0, Err, "");
  cleaned.Clean();
  EXPECT_EQ(cleaned.WriteBuffer(), 1);
  EXPECT_EQ(cleaned.ReadBuffer(), 1);
  // Without a tree a lookup answers what the caller's state already held.
  eFieldReviewState state = Checked;
  EXPECT_EQ(cleaned.GetFieldState("F1", 0, 0, 0, 1, 0, &state, nullptr, nullptr, nullptr), Checked);
  EXPECT_EQ(Stored(), "<absent>");
}

TEST_F(ReviewContext, StrReplaceCharReplacesInPlaceAndAnswersTheEnd) {
  OpenTaxRev context;
  char text[] = "a|b||c";
  char* end = context.strReplaceChar(text, '|', '"');
  EXPECT_STREQ(text, "a\"b\"\"c");
  EXPECT_EQ(end, text + std::strlen(text));
}

TEST_F(ReviewContext, AnUnchangedContextStoresNothingAndRecordsNothing) {
  StoreDocument("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"/></cli>");
  auto context = Load(1);
  const std::string before = Stored();
  EXPECT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(AuditEvents().empty());
}

TEST_F(ReviewContext, OneAuditEventPerKindOfChangeInTheirOrder) {
  {
    auto context = Load(1, "ab1", kClient, 99);
    context->SetFieldState("F1", 0, 0, 0, 1, 0, Suspect, "");
    context->SetFieldState("F1", 0, 0, 0, 2, 0, Suspect, "");
    context->SetFieldState("F1", 0, 0, 0, 1, 0, Norm, "");
    ASSERT_EQ(context->WriteBuffer(), 0);
  }
  const std::vector<AuditEvent> expected = {{kFamily, kClient, 39, 'A', 99, ""}, {kFamily, kClient, 43, 'A', 99, ""}};
  EXPECT_EQ(AuditEvents(), expected);
}

TEST_F(ReviewContext, EveryKindOfChangeHasItsCodeAndEventsFollowTheFlagOrder) {
  StoreDocument("<cli ver=\"2\" id=\"17\"><plan ver=\"C\"><form id=\"X\"/></plan></cli>");
  auto context = Load(4, "ab1", kClient, 3);
  for (int state : {5, 9, 1, 4, 2, 3})
    context->SetFieldState("F1", 0, 0, 0, state, 0, static_cast<eFieldReviewState>(state), "");
  context->DeleteReviewTags(false);
  ASSERT_EQ(context->WriteBuffer(), 0);
  std::vector<AuditEvent> expected;
  for (int code = 38; code <= 44; ++code) expected.push_back({kFamily, kClient, code, 'C', 3, ""});
  EXPECT_EQ(AuditEvents(), expected);
}

TEST_F(ReviewContext, EventsAreRecordedOnceEvenWhenTheContextStoresTwice) {
  auto context = Load(2);
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Err, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  ASSERT_EQ(context->WriteBuffer(), 0);
  context->SetFieldState("F1", 0, 0, 0, 2, 0, Checked, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  const std::vector<AuditEvent> expected = {{kFamily, kClient, 40, 'B', 0, ""}, {kFamily, kClient, 41, 'B', 0, ""}};
  EXPECT_EQ(AuditEvents(), expected);
}

TEST_F(ReviewContext, InitialisingAgainDropsThePendingChangesAndTheirEvents) {
  auto context = Load(1);
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Err, "");
  context->Initialise(kClient + 1, kFamily, 1, kSelector, 0, const_cast<char*>("ab1"), 0);
  ASSERT_EQ(context->ReadBuffer(), 0);
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Checked, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(kClient), "<absent>");
  const std::vector<AuditEvent> expected = {{kFamily, kClient + 1, 41, 'A', 0, ""}};
  EXPECT_EQ(AuditEvents(), expected);
}

TEST_F(ReviewContext, ASecondReadReplacesTheTreeWithTheStoredDocument) {
  auto context = Load(1);
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Err, "");
  StoreDocument(
      "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F2\"><table id=\"0\"><field id=\"4\" state=\"Suspect\" "
      "user=\"x\" date=\"d\"/></table></form></plan></cli>");
  ASSERT_EQ(context->ReadBuffer(), 0);
  EXPECT_EQ(Lookup(*context, "F1", 1), Norm);
  EXPECT_EQ(Lookup(*context, "F2", 4), Suspect);
  // The read also forgot the change: there is nothing to store.
  const std::string before = Stored();
  EXPECT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), before);
}

// The work buffer of a read is not zero-filled; what an earlier, longer read left in the
// memory it reuses must never show through.
TEST_F(ReviewContext, AReadSeesOnlyWhatTheStoreGaveIt) {
  std::string long_body = "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\"><table id=\"0\">";
  for (int field = 1; field <= 200; ++field) {
    long_body += "<field id=\"" + std::to_string(field) + "\" state=\"Err\" user=\"u\" date=\"d\">note of field " +
                 std::to_string(field) + "</field>";
  }
  long_body += "</table></form></plan></cli>";
  const std::string short_body =
      "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\"><table id=\"0\"><field id=\"1\" state=\"Checked\" "
      "user=\"u\" date=\"d\">short</field></table></form></plan></cli>";
  auto context = Load(1);
  for (int round = 0; round < 3; ++round) {
    StoreDocument(long_body);
    ASSERT_EQ(context->ReadBuffer(), 0);
    ASSERT_EQ(Lookup(*context, "F1", 200), Err);
    StoreDocument(short_body);
    ASSERT_EQ(context->ReadBuffer(), 0);
    EXPECT_EQ(Lookup(*context, "F1", 1), Checked);
    EXPECT_EQ(Lookup(*context, "F1", 2), Norm);
    EXPECT_EQ(Lookup(*context, "F1", 200), Norm);
  }
  // A change stores the short document and the change, nothing of the long one.
  context->SetFieldState("F1", 0, 0, 0, 2, 0, Suspect, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored().find("note of field"), std::string::npos);
  EXPECT_NE(Stored().find("short"), std::string::npos);

  // An absent value after a long one, and a value whose bytes go on past a zero byte: no
  // text at all (the store hands out no part of a value), so nothing of it is looked up and
  // it is never stored over.
  StoreDocument(long_body);
  ASSERT_EQ(context->ReadBuffer(), 0);
  Execute("DELETE FROM client_vars");
  ASSERT_EQ(context->ReadBuffer(), 0);
  EXPECT_EQ(Lookup(*context, "F1", 200), Norm);
  EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
  StoreDocument(long_body);
  Execute(
      "UPDATE client_vars SET value = CAST(substr(value, 1, instr(value, '<field id=|2|')) AS BLOB) || X'00' || "
      "CAST(substr(value, instr(value, '<field id=|2|')) AS BLOB)");
  ASSERT_EQ(context->ReadBuffer(), 0);
  EXPECT_EQ(Lookup(*context, "F1", 1), Norm);
  EXPECT_EQ(Lookup(*context, "F1", 2), Norm);
  const std::string with_zero = Stored();
  context->SetFieldState("F1", 0, 0, 0, 3, 0, Suspect, "");
  EXPECT_EQ(context->WriteBuffer(), 1);
  EXPECT_EQ(Stored(), with_zero);
}

TEST_F(ReviewContext, CopiesOwnTheirOwnTree) {
  auto original = Load(1);
  original->SetFieldState("F1", 0, 0, 0, 1, 0, Err, "first note");

  cTaxRev copy(*original);
  EXPECT_EQ(copy.GetClientID(), kClient);
  copy.SetFieldState("F1", 0, 0, 0, 1, 0, Checked, "");
  CString note;
  EXPECT_EQ(Lookup(*original, "F1", 1, &note), Err);
  EXPECT_EQ(note, "first note");
  EXPECT_EQ(Lookup(copy, "F1", 1), Checked);

  // Assignment over a loaded context frees its tree (the sanitizer build checks the leak)
  // and copies the other's; self-assignment changes nothing.
  cTaxRev assigned;
  assigned.Initialise(5, kFamily, 2, kSelector, 0, const_cast<char*>("zz"), 0);
  ASSERT_EQ(assigned.ReadBuffer(), 0);
  assigned = copy;
  cTaxRev& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned.GetPlan(), 1);
  EXPECT_EQ(Lookup(assigned, "F1", 1), Checked);
  original.reset();
  EXPECT_EQ(Lookup(copy, "F1", 1), Checked);
  // The copy carries the change and stores it as its own.
  ASSERT_EQ(assigned.WriteBuffer(), 0);
  EXPECT_NE(Stored().find("state=|Checked|"), std::string::npos);
}

}  // namespace
}  // namespace reviewtest
