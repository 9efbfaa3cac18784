// The review context seen from outside: what Initialise keeps, when ReadBuffer and
// WriteBuffer refuse, which audit rows a store writes with which columns, and the stores
// that must not happen (nothing changed, a document that could not be read).
#include <cstdlib>
#include <filesystem>

#include "AcceptanceHome.h"
#include "ScopedEnv.h"

namespace acceptance {
namespace {

using ReviewContext = AcceptanceTest;

// Only a single bit from 1 to 32 has a letter. No bit, several bits (3, 48), a higher bit or a
// negative number gives the character '0', and the store still takes place.
TEST_F(ReviewContext, PlanBitsChooseTheLetterAndThePlanCharacterOfTheEvents) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied.
  const struct {
    int plan_bit;
    char letter;
  } cases[] = {{1, 'A'},
               {2, 'B'},
               {4, 'C'},
               {8, 'D'},
               {16, 'E'},
               {32, 'F'},
               {0, '0'},
               {3, '0'},
               {64, '0'},
               {-1, '0'},
               {48, '0'},
               {1 << 30, '0'},
               {-2147483647 - 1, '0'}};
  // Raised before each case, so each one starts with a client that has nothing stored, and its
  // event is the last audit row.
  long client = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan_bit);
    ++client;
    cTaxRev context;
    context.Initialise(client, kFamily, c.plan_bit, kSelector, 0, const_cast<char*>("rv1"), 31);
    // The plan bit comes back as it was given, even when it has no letter.
    EXPECT_EQ(context.GetPlan(), c.plan_bit);
    EXPECT_EQ(context.GetClientID(), client);
    ASSERT_EQ(context.ReadBuffer(), 0);
    context.SetFieldState("F", 0, 0, 0, 1, 0, Checked, "");
    ASSERT_EQ(context.WriteBuffer(), 0);
    const std::string stored = Quotes(StoredChecked(client));
    EXPECT_NE(stored.find(std::string("<plan ver=\"") + c.letter + "\"><form id=\"F\">"), std::string::npos) << stored;
    ASSERT_FALSE(Audit().empty());
    // 41 is the event for Checked, and 31, the last argument of Initialise, comes back in the
    // fifth column.
    EXPECT_EQ(Audit().back(), (AuditEvent{kFamily, client, 41, c.letter, 31, ""}));
  }
}

// Client and plan come from Initialise alone, so callers may ask for them before ReadBuffer, and a
// negative client number is returned unchanged.
TEST_F(ReviewContext, IdentityIsKnownBeforeAnyRead) {
  cTaxRev context;
  context.Initialise(-42, kFamily, 16, kSelector, 9, nullptr, 5);
  EXPECT_EQ(context.GetClientID(), -42);
  EXPECT_EQ(context.GetPlan(), 16);
  // Initialised again for another client and plan: the new values, still before a read.
  context.Initialise(8, kFamily, 2, kSelector, 9, nullptr, 5);
  EXPECT_EQ(context.GetClientID(), 8);
  EXPECT_EQ(context.GetPlan(), 2);
}

// Initialise accepts a null user, and the question mark then goes into each element an update
// writes.
TEST_F(ReviewContext, ANullUserCodeBecomesAQuestionMarkOnEveryUpdate) {
  cTaxRev context;
  context.Initialise(kClient, kFamily, 4, kSelector, 0, nullptr, 0);
  ASSERT_EQ(context.ReadBuffer(), 0);
  context.SetFieldState("F", 0, 0, 0, 1, 0, Err, "");
  // Norm with a note keeps its element; Norm without one would remove it.
  context.SetFieldState("F", 0, 0, 0, 2, 0, Norm, "n");
  ASSERT_EQ(context.WriteBuffer(), 0);
  // The dates can't be known in advance, so they are taken from the tree and put into the expected
  // text.
  const std::string d1 = Lookup(context, "F", 0, 0, 0, 1, 0).date;
  const std::string d2 = Lookup(context, "F", 0, 0, 0, 2, 0).date;
  // Compared in the stored form of the quotes, so Bars converts the expected text instead of
  // Quotes converting the stored one.
  EXPECT_EQ(StoredChecked(),
            Bars(WithDeclaration("<cli ver=\"2\" id=\"17\"><plan ver=\"C\"><form id=\"F\"><table id=\"0\">"
                                 "<field id=\"1\" state=\"Err\" user=\"?\" date=\"" +
                                 d1 +
                                 "\"/>"
                                 "<field id=\"2\" state=\"Norm\" user=\"?\" date=\"" +
                                 d2 +
                                 "\">n</field>"
                                 "</table></form></plan></cli>")));
}

// Both calls answer 1 here. After Initialise without a read, WriteBuffer answers 0, so the two
// situations can be told apart.
TEST_F(ReviewContext, ReadAndWriteRefuseWithoutInitialise) {
  cTaxRev context;
  EXPECT_EQ(context.ReadBuffer(), 1);
  EXPECT_EQ(context.WriteBuffer(), 1);
  // Without a tree nothing answers anything, and nothing is written.
  eFieldReviewState state = Suspect;
  CString note = "mine";
  char user[100] = "mine";
  char date[100] = "mine";
  // Called directly with filled variables, to show that none is touched and that the state passed
  // in is the answer. With a tree and no such field, user and date would be emptied.
  EXPECT_EQ(context.GetFieldState("F", 0, 0, 0, 1, 0, &state, &note, user, date), Suspect);
  EXPECT_EQ(state, Suspect);
  EXPECT_EQ(note, "mine");
  EXPECT_STREQ(user, "mine");
  EXPECT_STREQ(date, "mine");
  EXPECT_EQ(Stored(), std::nullopt);
}

// A write without a change must leave the stored text as it is, byte for byte, and still answer 0.
TEST_F(ReviewContext, AnUnchangedContextStoresNothingAndRecordsNothing) {
  const std::string stored =
      Bars(WithDeclaration("<cli ver=\"2\" id=\"99\"><plan ver=\"A\"><form id=\"F\">"
                           "<table id=\"0\"><field id=\"1\" state=\"Err\"/></table></form>"
                           "</plan></cli>"));
  // The text already has its declaration and root element, so reading it makes no change that
  // would need storing.
  PutStored(stored);
  // Plan bit 2 is plan B and the document has just plan A, which is why the deletion below finds
  // nothing.
  auto context = Open(2);
  // Lookups, counts, page state, listing and a deletion that finds nothing leave the mark alone.
  Lookup(*context, "F", 0, 0, 0, 1, 0);
  context->CountAllTags(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  bool note = false;
  context->GetPageState(const_cast<char*>("F"), &note);
  int count = 0;
  context->ListAllTags(nullptr, &count, [](TagInfo_t*, TagInfo_t**, int*) { return 0; });
  context->DeleteReviewTags(false);  // no plan B to remove
  EXPECT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), stored);
  EXPECT_TRUE(Audit().empty());
}

// Two Suspects are one kind of change and give one event 39, and Norm adds event 43. Both rows
// carry the plan character and the 4711 given to Open.
TEST_F(ReviewContext, TwoSuspectsAndANormRecordTwoEventsWithEveryColumn) {
  {
    auto context = Open(8, "rv1", kClient, 4711);
    context->SetFieldState("F", 0, 0, 0, 1, 0, Suspect, "");
    context->SetFieldState("F", 0, 0, 0, 2, 0, Suspect, "");
    context->SetFieldState("F", 0, 0, 0, 1, 0, Norm, "");
    ASSERT_EQ(context->WriteBuffer(), 0);
  }
  const std::vector<AuditEvent> expected = {{kFamily, kClient, 39, 'D', 4711, ""},
                                            {kFamily, kClient, 43, 'D', 4711, ""}};
  EXPECT_EQ(Audit(), expected);
  // The text column must be an empty string, not NULL; an absent value would not equal the
  // optional that holds "".
  const auto rows = Rows("SELECT text, typeof(text) FROM audit_events");
  for (const auto& row : rows) EXPECT_EQ(row[0], std::optional<std::string>(""));
}

// Seven codes, 38 to 44, come from the five tag states, Norm and the deletion. They are recorded
// in ascending order, whatever the order of the changes.
TEST_F(ReviewContext, EveryKindOfChangeRecordsItsCodeOnceInFlagOrder) {
  PutDocument("<cli ver=\"2\" id=\"17\"><plan ver=\"E\"><form id=\"X\"/></plan></cli>");
  auto context = Open(16, "rv1", kClient, -3);
  // Set in the opposite order, some twice; 6 and -1 are written as Norm.
  for (int state : {5, 6, 4, 3, 3, 2, 1, -1, 0, 1})
    context->SetFieldState("F", 0, 0, 0, 10 + state, 0, static_cast<eFieldReviewState>(state), "");
  // The deletion comes last and takes plan E with the tags just set, yet their codes are still
  // recorded: the events follow the changes made, not the tree that is left.
  context->DeleteReviewTags(false);
  ASSERT_EQ(context->WriteBuffer(), 0);
  std::vector<AuditEvent> expected;
  for (int code = 38; code <= 44; ++code) expected.push_back({kFamily, kClient, code, 'E', -3, ""});
  EXPECT_EQ(Audit(), expected);
  // Recorded once: a second store records nothing again, a new change only its own event.
  context->SetFieldState("F", 0, 0, 0, 1, 0, Err, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  // The first store clears the change mark and the collected events, so this one has nothing to do
  // and adds no second row.
  ASSERT_EQ(context->WriteBuffer(), 0);
  expected.push_back({kFamily, kClient, 40, 'E', -3, ""});
  EXPECT_EQ(Audit(), expected);
}

// The stored text has no root element. Reading adds it and marks the tree as changed, so a write
// stores it, but no audit row appears because no tag was changed.
TEST_F(ReviewContext, AnUpgradedButUnchangedDocumentIsStoredWithoutEvents) {
  const std::string plan =
      "<plan ver=\"B\"><form id=\"F\"><table id=\"0\"><field id=\"1\" state=\"Err\" user=\"u\" "
      "date=\"d\"/></table></form></plan>";
  PutDocument(plan);
  auto context = Open(2);
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(StoredChecked(), Bars(WithDeclaration("<cli ver=\"2\" id=\"17\">" + plan + "</cli>")));
  EXPECT_TRUE(Audit().empty());
}

// The Err set before the second read is lost with its event, so nothing of it may reach the store
// or the audit rows.
TEST_F(ReviewContext, ASecondReadReplacesTheTreeAndForgetsTheChange) {
  auto context = Open(1);
  context->SetFieldState("F", 0, 0, 0, 1, 0, Err, "");
  // Stored behind the back of the open context, which still holds its older tree until ReadBuffer.
  PutDocument(
      "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"G\"><table id=\"0\"><field id=\"4\" "
      "state=\"Checked\" user=\"x\" date=\"y\"/></table></form></plan></cli>");
  const std::optional<std::string> before = Stored();
  ASSERT_EQ(context->ReadBuffer(), 0);
  EXPECT_EQ(Lookup(*context, "F", 0, 0, 0, 1, 0).state, Norm);
  EXPECT_EQ(Lookup(*context, "G", 0, 0, 0, 4, 0), (FieldTag{Checked, "", "x", "y"}));
  EXPECT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(Audit().empty());
}

// The context moves to another client. Neither the tag nor its event 40 may turn up under either
// of the two.
TEST_F(ReviewContext, InitialiseAgainDropsTheChangesAndTheirEvents) {
  auto context = Open(1);
  context->SetFieldState("F", 0, 0, 0, 1, 0, Err, "");
  context->Initialise(kClient + 1, kFamily, 1, kSelector, 0, const_cast<char*>("rv2"), 0);
  // Initialised, not read: nothing to store.
  EXPECT_EQ(context->WriteBuffer(), 0);
  ASSERT_EQ(context->ReadBuffer(), 0);
  context->SetFieldState("F", 0, 0, 0, 1, 0, Checked, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(kClient), std::nullopt);
  // Event 41 alone: the Err of the first client has left no trace.
  const std::vector<AuditEvent> expected = {{kFamily, kClient + 1, 41, 'A', 0, ""}};
  EXPECT_EQ(Audit(), expected);
}

// Copying and assigning must duplicate the tree. With a shared one, the update of the copy would
// change the first context too.
TEST_F(ReviewContext, CopiesAreContextsOfTheirOwn) {
  auto original = Open(1);
  original->SetFieldState("F", 0, 0, 0, 1, 0, Err, "first");
  cTaxRev copy(*original);
  copy.SetFieldState("F", 0, 0, 0, 1, 0, Checked, "");
  EXPECT_EQ(Lookup(*original, "F", 0, 0, 0, 1, 0).state, Err);
  EXPECT_EQ(Lookup(copy, "F", 0, 0, 0, 1, 0).state, Checked);
  // Given its own client, plan and tree first, so that the assignment has to replace all of them.
  cTaxRev assigned;
  assigned.Initialise(3, kFamily, 2, kSelector, 0, nullptr, 0);
  ASSERT_EQ(assigned.ReadBuffer(), 0);
  assigned = copy;
  // Destroyed before the last checks, so a tree still owned by it would no longer be there for
  // them.
  original.reset();
  EXPECT_EQ(Lookup(assigned, "F", 0, 0, 0, 1, 0).state, Checked);
  EXPECT_EQ(assigned.GetClientID(), kClient);
  // The mark for an unsaved change is copied as well; without it this write would answer 0 and
  // store nothing.
  ASSERT_EQ(assigned.WriteBuffer(), 0);
  EXPECT_NE(Quotes(StoredChecked()).find("state=\"Checked\""), std::string::npos);
}

// A context that could not read its client's document still answers (with an empty one)
// but never stores over what it could not read: WriteBuffer answers 1, stores nothing,
// records nothing and says why in the error log.
class UnreadDocument : public AcceptanceTest {
 protected:
  // The document is put first, since Stored must hold a value to be dereferenced. Its text is what
  // each test expects to find untouched.
  void SetUp() override {
    PutDocument(kTagged);
    before_ = *Stored();
  }
  // Call this with the store reachable again, because Stored, Audit and ErrorLog look at it. The
  // context must be one whose last read failed.
  void ExpectNoStore(cTaxRev& context) {
    EXPECT_EQ(context.GetPlansWithTagsCount(true), 0);
    EXPECT_EQ(Lookup(context, "F", 0, 0, 0, 1, 0), kNoTag);
    // The update is needed for the check: an unchanged context answers 0 and stores nothing
    // anyway, so just a changed one shows the refusal.
    context.SetFieldState("F", 0, 0, 0, 2, 0, Suspect, "new");
    EXPECT_EQ(Lookup(context, "F", 0, 0, 0, 2, 0).state, Suspect);
    EXPECT_EQ(context.WriteBuffer(), 1);
    EXPECT_EQ(Stored(), before_);
    EXPECT_TRUE(Audit().empty());
    EXPECT_NE(ErrorLog(), "");
  }
  // The note "keep" is also the mark where the size test inserts its filling, and what the last
  // test of this group looks for after a store.
  static constexpr const char* kTagged =
      "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F\"><table id=\"0\">"
      "<field id=\"1\" state=\"Err\" user=\"u\" date=\"d\">keep</field></table>"
      "</form></plan></cli>";
  std::string before_;
};

TEST_F(UnreadDocument, NoFamilyHandle) {
  cTaxRev context;
  context.Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
  {
    // The temporary stream closes at the end of the statement, so a-file exists as a regular file,
    // and no directory can be opened below it.
    std::ofstream(home_.file("a-file")) << "x";
    // Holds until the end of the block; the checks after it then see the real store again.
    ScopedEnv unreachable("ZQW_HOME", home_.file("a-file/below").c_str());
    // The failed read still answers 0, so a caller learns of it only from WriteBuffer or the error
    // log.
    EXPECT_EQ(context.ReadBuffer(), 0);
  }
  ExpectNoStore(context);
}

TEST_F(UnreadDocument, AStoreErrorWhileReading) {
  // Reading the value now fails inside SQLite (an integer overflow while stepping).
  Script(
      "ALTER TABLE client_vars RENAME TO kept;"
      "CREATE VIEW client_vars AS SELECT family_id, selector, client_id, name, "
      "CASE WHEN abs(-9223372036854775807 - 1) THEN value END AS value FROM kept;");
  // Opened while the view stands in for the table, so the read fails in the middle of the query.
  auto context = Open(1);
  // The view has to go first, because the table takes back its name. Without this step Stored
  // would meet the same error.
  Script("DROP VIEW client_vars; ALTER TABLE kept RENAME TO client_vars;");
  ExpectNoStore(*context);
}

// A value of exactly 50000 characters is already too large, so the longest one that can be read is
// shorter than that.
TEST_F(UnreadDocument, AValueTooLargeForTheWorkBuffer) {
  for (size_t size : {size_t{50000}, size_t{50001}, size_t{1 << 20}}) {
    SCOPED_TRACE(size);
    std::string value = Bars(WithDeclaration(kTagged));
    // Lengthens the note by the difference, which keeps the document well formed and brings it to
    // exactly the wanted size.
    value.insert(value.find("keep"), size - value.size(), 'k');
    ASSERT_EQ(value.size(), size);
    PutStored(value);
    // Replaces the text remembered in SetUp, as this round has stored another one.
    before_ = value;
    auto context = Open(1);
    ExpectNoStore(*context);
  }
}

// The refusal lasts only until the next read that succeeds; the context need not be initialised
// again.
TEST_F(UnreadDocument, ReadingAgainWithTheStoreBackAllowsTheStore) {
  cTaxRev context;
  context.Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("rv1"), 0);
  {
    std::ofstream(home_.file("a-file")) << "x";
    ScopedEnv unreachable("ZQW_HOME", home_.file("a-file/below").c_str());
    EXPECT_EQ(context.ReadBuffer(), 0);
  }
  // Reads the real document this time and lifts the refusal.
  ASSERT_EQ(context.ReadBuffer(), 0);
  context.SetFieldState("F", 0, 0, 0, 2, 0, Suspect, "");
  ASSERT_EQ(context.WriteBuffer(), 0);
  const std::string stored = Quotes(StoredChecked());
  // The old note is stored next to the new tag, so the write was based on the document and not on
  // the empty tree of the failed read.
  EXPECT_NE(stored.find(">keep</field>"), std::string::npos);
  EXPECT_NE(stored.find("<field id=\"2\" state=\"Suspect\""), std::string::npos);
}

// The event rows depend on the document: if its write fails, the audit must not report a change
// that was never stored.
TEST_F(ReviewContext, AWriteTheStoreRefusesAnswersOneAndRecordsNothing) {
  PutDocument("<cli ver=\"2\" id=\"17\"/>");
  const std::optional<std::string> before = Stored();
  auto context = Open(1);
  // Created after PutDocument, which writes to the same table. Both triggers are there so that the
  // write fails whether it updates the row or inserts one.
  Script(
      "CREATE TRIGGER no_update BEFORE UPDATE ON client_vars BEGIN SELECT RAISE(ABORT, 'read only'); END;"
      "CREATE TRIGGER no_insert BEFORE INSERT ON client_vars BEGIN SELECT RAISE(ABORT, 'read only'); END;");
  context->SetFieldState("F", 0, 0, 0, 1, 0, Err, "");
  EXPECT_EQ(context->WriteBuffer(), 1);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(Audit().empty());
  EXPECT_NE(ErrorLog(), "");
}

}  // namespace
}  // namespace acceptance
