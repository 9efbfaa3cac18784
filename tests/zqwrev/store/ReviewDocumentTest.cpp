// The review document as the family store holds it: the exact stored text, the declaration
// that must match to the byte, the older layout and its upgrade, the bar-for-quote exchange
// and the empty value of a client without tags.
#include "ReviewStoreFixture.h"
#include "queries/ReviewTags.h"

namespace reviewtest {
namespace {

using ReviewDocument = ReviewStoreTest;

// Used both under declarations that must not match and as the one tag to clear. It holds a tag on
// F1, field 1, so a lookup that gives Norm shows the body was not taken over.
constexpr const char* kTaggedBody =
    "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\"><table id=\"0\"><field id=\"1\" state=\"Err\" "
    "user=\"u\" date=\"2025-01-01 00:00:00\">kept</field></table></form></plan></cli>";

// The state starts at Norm and the call's own result is ignored, so a missing tag and a stored
// Norm look alike to the caller; pass note or date to tell them apart. Both texts start empty.
eFieldReviewState Lookup(cTaxRev& context, const char* form, int table, int table_instance, int section, int field,
                         int line, CString* note = nullptr, std::string* date = nullptr) {
  eFieldReviewState state = Norm;
  char user[100] = "";
  char date_text[100] = "";
  context.GetFieldState(form, table, table_instance, section, field, line, &state, note, user, date_text);
  if (date != nullptr) *date = date_text;
  return state;
}

TEST_F(ReviewDocument, WorkedExampleIsStoredExactly) {
  auto context = Load(1, "ab1");
  context->SetFieldState("F100", 3, 1, 6, 12, 2, NeedsRev, "Check the amount");
  ASSERT_EQ(context->WriteBuffer(), 0);

  CString note;
  std::string date;
  ASSERT_EQ(Lookup(*context, "F100", 3, 1, 6, 12, 2, &note, &date), NeedsRev);
  // The stamp comes from the clock, so only its shape can be checked, as in 2025-01-01 00:00:00.
  // The length must be asserted first because the lines below index up to 13.
  ASSERT_EQ(date.size(), 19u) << date;
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[10], ' ');
  EXPECT_EQ(date[13], ':');
  // The expected text has bars where the markup has quotes, and takes in the date just read back,
  // so the comparison stays exact.
  const std::string expected =
      "<?xml version=|1.0| encoding=|ISO-8859-1| ?>\n"
      "<cli ver=|2| id=|17|><plan ver=|A|><form id=|F100|><table id=|3| inst=|1| elem=|6|>"
      "<field id=|12| inst=|2| state=|NeedsRev| user=|ab1| date=|" +
      date +
      "|>Check the amount</field>"
      "</table></form></plan></cli>";
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(Stored().find('"'), std::string::npos);
}

TEST_F(ReviewDocument, AnAbsentValueStartsANewDocumentAndStoresNothingUntilChanged) {
  auto context = Load(1);
  EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
  EXPECT_EQ(context->WriteBuffer(), 0);
  // The marker for no row differs from an empty string, which would mean that an empty value had
  // been stored.
  EXPECT_EQ(Stored(), "<absent>");
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Suspect, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  // rfind with position 0 matches only at the start. A prefix is enough here, since the field's
  // date varies from run to run.
  EXPECT_EQ(Stored().rfind(StoredForm("<cli ver=\"2\" id=\"17\"><plan ver=\"A\">"), 0), 0u) << Stored();
}

TEST_F(ReviewDocument, OlderLayoutIsUpgradedAndStoredWithoutAuditEvents) {
  const std::string plan =
      "<plan ver=\"A\"><form id=\"F1\"><table id=\"0\"><field id=\"1\" state=\"Suspect\" user=\"u\" "
      "date=\"2025-01-01 00:00:00\">n</field></table></form></plan>";
  StoreDocument(plan);
  auto context = Load(1);
  EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0), Suspect);
  // No tag was set, so the upgrade made while loading is by itself enough to make this write store
  // something.
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), StoredForm("<cli ver=\"2\" id=\"17\">" + plan + "</cli>"));
  EXPECT_TRUE(AuditEvents().empty());
}

// The upgrade wraps the text in the work buffer itself: up to the longest text that leaves it
// 50 bytes, also for the longest client id; a longer one is read as it is.
TEST_F(ReviewDocument, TheOlderLayoutIsUpgradedUpToFiftyBytesBelowTheBuffer) {
  const std::string head =
      "<plan ver=\"A\"><form id=\"F1\"><table id=\"0\"><field id=\"1\" state=\"Suspect\" "
      "user=\"u\" date=\"d\">";
  const std::string tail = "</field></table></form></plan>";
  const size_t declaration = std::string(kDeclaration).size();
  struct Case {
    size_t length;  // of the stored text
    long client;
    bool upgraded;
  };
  // Wrapping adds 27 characters for client 17 and 36 for the lowest 32-bit id, so 49949 grows to
  // at most 49985. The lowest id is written as a subtraction because 2147483648 does not fit a
  // 32-bit long.
  for (const Case& c : {Case{49949, kClient, true}, Case{49949, -2147483647L - 1, true}, Case{49950, kClient, false}}) {
    SCOPED_TRACE(c.length);
    // The note is filled with n until declaration and plan together have exactly the wanted
    // length; the length must exceed the fixed parts or the unsigned subtraction wraps.
    const std::string plan = head + std::string(c.length - declaration - head.size() - tail.size(), 'n') + tail;
    StoreDocument(plan, c.client);
    auto context = Load(1, "ab1", c.client);
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0), c.upgraded ? Suspect : Norm);
    ASSERT_EQ(context->WriteBuffer(), 0);
    const std::string root = "<cli ver=\"2\" id=\"" + std::to_string(c.client) + "\">";
    // Without the upgrade the tag is not found and the write leaves the stored text as it was.
    EXPECT_EQ(Stored(c.client), StoredForm(c.upgraded ? root + plan + "</cli>" : plan));
  }
}

TEST_F(ReviewDocument, TheEntryPointsNeverStoreAnUpgrade) {
  const std::string plan = "<plan ver=\"0\"><form id=\"F1\"/></plan>";
  StoreDocument(plan);
  int counters[6];
  bool own = false, any = false;
  ReviewTags_CountForInfo(kClient, kFamily, kSelector, 0, nullptr, &counters[0], &counters[1], &counters[2],
                          &counters[3], &counters[4], &counters[5], &own, &any);
  // own starts false, so true shows that the call did read the older layout; the unchanged text
  // below is then not just the result of an early exit.
  EXPECT_TRUE(own);
  EXPECT_EQ(Stored(), StoredForm(plan));
}

TEST_F(ReviewDocument, ADeclarationThatDiffersInAnyByteMeansNoDocument) {
  const std::string body = kTaggedBody;
  const std::string exact = kDeclaration;
  // The declaration is 45 bytes with the line feed last, so cutting at 44 drops only that. The
  // last case matches in full but has no body after it.
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"single quotes", "<?xml version='1.0' encoding='ISO-8859-1' ?>\n" + body},
      {"byte-order mark", "\xEF\xBB\xBF" + exact + body},
      {"carriage return", exact.substr(0, 44) + "\r\n" + body},
      {"no line feed", exact.substr(0, 44) + body},
      {"other encoding", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + body},
      {"no space before ?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + body},
      {"body only", body},
      {"declaration cut short", exact.substr(0, 30)},
      {"six characters", exact.substr(0, 6)},
      {"five characters", exact.substr(0, 5)},
      {"the declaration alone", exact},
  };
  long client = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string stored = Bars(c.stored);
    // A new client for each case, from 201 on, keeps one case's replaced document out of the next.
    StoreRaw(stored, ++client);
    auto context = Load(1, "ab1", client);
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0), Norm);
    EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
    // Unchanged, the old text stays; the next change replaces it with a new document.
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(client), stored);
    context->SetFieldState("F9", 0, 0, 0, 9, 0, Checked, "");
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(
        Stored(client).rfind(
            StoredForm("<cli ver=\"2\" id=\"" + std::to_string(client) + "\"><plan ver=\"A\"><form id=\"F9\">"), 0),
        0u)
        << Stored(client);
  }
}

// Reading turns each bar into a quote and cannot tell a typed bar from a stored quote, so a|b
// returns as a"b.
TEST_F(ReviewDocument, BarsInNotesComeBackAsQuotesAndQuotesSurvive) {
  const struct {
    const char* note;
    const char* read_back;
  } cases[] = {
      {"a|b", "a\"b"},
      {"say \"yes\"", "say \"yes\""},
      {"<tag> & 'x'", "<tag> & 'x'"},
      {"two\nlines\r\nand a tab\t", "two\nlines\r\nand a tab\t"},
      {"   ", "   "},
      {"\xE9t\xE9 \xA7 12", "\xE9t\xE9 \xA7 12"},
  };
  int field = 0;
  {
    auto context = Load(1);
    for (const auto& c : cases) context->SetFieldState("F1", 0, 0, 0, ++field, 0, Suspect, c.note);
    ASSERT_EQ(context->WriteBuffer(), 0);
  }
  EXPECT_EQ(Stored().find('"'), std::string::npos);
  auto context = Load(1);
  // Numbering restarts so that each case meets the field it was stored under, 1 to 6.
  field = 0;
  for (const auto& c : cases) {
    CString note;
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, ++field, 0, &note), Suspect);
    EXPECT_EQ(note, c.read_back);
  }
}

TEST_F(ReviewDocument, AClientWithoutTagsIsStoredAsAnEmptyValue) {
  StoreDocument(kTaggedBody);
  {
    auto context = Load(1);
    // Norm with an empty note removes the field element; with a note it stays, as the last test
    // shows.
    context->SetFieldState("F1", 0, 0, 0, 1, 0, Norm, "");
    // The path to the cleared tag stays in the tree.
    EXPECT_EQ(context->GetPlansWithTagsCount(false), 1);
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(), "");
  }
  {
    // "field" anywhere in the text keeps it, here in a form name.
    auto context = Load(1);
    // The value left by the first block is empty and loads as a new document, so only this form
    // appears in the result. Its table remains without a field, yet the form name keeps the text
    // from being stored as empty.
    context->SetFieldState("myfield", 0, 0, 0, 1, 0, Checked, "");
    context->SetFieldState("myfield", 0, 0, 0, 1, 0, Norm, "");
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(), StoredForm("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"myfield\"><table id=\"0\"/>"
                                   "</form></plan></cli>"));
  }
}

TEST_F(ReviewDocument, NormWithANoteKeepsItsFieldElement) {
  auto context = Load(1, "ab1");
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Norm, "only a note");
  ASSERT_EQ(context->WriteBuffer(), 0);
  // The state is written out as Norm, with the user, so the note keeps its author.
  EXPECT_NE(Stored().find("state=|Norm| user=|ab1|"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find(">only a note</field>"), std::string::npos);
}

}  // namespace
}  // namespace reviewtest
