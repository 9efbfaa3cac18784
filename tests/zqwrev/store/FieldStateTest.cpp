// Finding a field by its address: which plan, form, table and field elements a lookup takes,
// and what an update adds, replaces or leaves. The tree after an update is read from the
// stored text, which shows every element and attribute in order.
#include <string>

#include "ReviewStoreFixture.h"

namespace reviewtest {
namespace {

struct Address {
  const char* form;
  int table;
  int table_instance;
  int section;
  int field;
  int line;
};

// Tests set context_ first, through Load or LoadDocument, then work on it with Find and Set.
// StoredPlans writes the tree out and returns it as text for an exact comparison.
class FieldState : public ReviewStoreTest {
 protected:
  // Looks the address up and also checks that the returned state and the one written through the
  // pointer agree. The note goes straight to the caller's object, while user and date pass through
  // local buffers.
  eFieldReviewState Find(const Address& a, CString* note = nullptr, std::string* user = nullptr,
                         std::string* date = nullptr) {
    eFieldReviewState state = Checked;  // overwritten whenever the context has a tree
    // Both buffers start as "x", so a lookup that empties them can be told from one that leaves
    // them alone.
    char user_text[100] = "x";
    char date_text[100] = "x";
    const eFieldReviewState result = context_->GetFieldState(a.form, a.table, a.table_instance, a.section, a.field,
                                                             a.line, &state, note, user_text, date_text);
    EXPECT_EQ(result, state);
    if (user != nullptr) *user = user_text;
    if (date != nullptr) *date = date_text;
    return result;
  }
  void Set(const Address& a, eFieldReviewState state, const char* note = "") {
    context_->SetFieldState(a.form, a.table, a.table_instance, a.section, a.field, a.line, state, note);
  }
  // The stored body, quotes restored, declaration and client root cut off.
  std::string StoredPlans() {
    // Changes live in the tree until they are written, so the buffer is stored first; reading
    // without this would show the text from before the update.
    EXPECT_EQ(context_->WriteBuffer(), 0);
    std::string text = Quotes(Stored());
    const std::string root = std::string(kDeclaration) + "<cli ver=\"2\" id=\"17\">";
    // A wrong beginning comes back as text instead of being cut, so the comparison in the calling
    // test fails and prints what was stored.
    if (text.rfind(root, 0) != 0) return "unexpected: " + text;
    text.erase(0, root.size());
    // Drops the closing "</cli>", 6 characters long.
    if (text.size() >= 6) text.erase(text.size() - 6);
    // Dates change with the clock; the tests look at everything else.
    for (size_t at = text.find("date=\""); at != std::string::npos; at = text.find("date=\"", at + 1)) {
      const size_t end = text.find('"', at + 6);
      // at + 6 is the first character after the opening quote, so only the value is replaced:
      // date="2026-12-24" becomes date="D". An empty date becomes "D" too.
      text.replace(at + 6, end - at - 6, "D");
    }
    return text;
  }
  // Wraps the plans in the same client root that StoredPlans cuts off, so a test writes and
  // compares only what lies between. Plan bit 1 goes with the plan of letter A in these tests.
  void LoadDocument(const std::string& plans, int plan_bit = 1) {
    StoreDocument("<cli ver=\"2\" id=\"17\">" + plans + "</cli>");
    context_ = Load(plan_bit, "ab1");
  }
  // Null until a test loads it; Find, Set and StoredPlans use it without a check.
  std::unique_ptr<cTaxRev> context_;
};

// A field element as stored; `extra` goes between id and state (a line: " inst=\"5\"").
std::string Field(int id, const char* state, const char* extra = "", const char* note = "", const char* user = "u") {
  // The attribute order id, extra, state, user, date is part of what is compared, since the tests
  // match stored text and not a parsed tree. The date is the "D" that StoredPlans puts in.
  std::string text =
      "<field id=\"" + std::to_string(id) + "\"" + extra + " state=\"" + state + "\" user=\"" + user + "\" date=\"D\"";
  // A field without a note is an element that closes itself; writing a start and end tag here
  // would not match the stored text.
  return *note ? text + ">" + note + "</field>" : text + "/>";
}

TEST_F(FieldState, TheLineCountsOnlyInANumberedTableOfSectionSix) {
  // Field 4 appears four times, each time with another state, so the state returned tells which
  // element the lookup took.
  LoadDocument("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + Field(4, "Err", " inst=\"5\"") +
               "</table><table id=\"2\" elem=\"3\">" + Field(4, "Suspect", " inst=\"5\"") +
               "</table><table id=\"2\" elem=\"6\">" + Field(4, "Checked", " inst=\"7\"") +
               Field(4, "CheckedX2", " inst=\"5\"") + "</table></form></plan>");
  const struct {
    Address address;
    eFieldReviewState expected;
  } cases[] = {
      {{"F", 0, 0, 6, 4, 5}, Err},  // table 0: the line is ignored
      {{"F", 0, 0, 6, 4, 0}, Err},
      {{"F", 0, 0, 6, 4, 9}, Err},
      {{"F", 2, 0, 3, 4, 9}, Suspect},  // section type 3: ignored
      {{"F", 2, 0, 3, 4, 0}, Suspect},
      {{"F", 2, 0, 6, 4, 5}, CheckedX2},  // section 6: the line must match
      {{"F", 2, 0, 6, 4, 7}, Checked},
      {{"F", 2, 0, 6, 4, 0}, Checked},  // line 0: the first field of the id, whatever its line
      {{"F", 2, 0, 6, 4, 8}, Norm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.address.table << "/" << c.address.section << " line " << c.address.line);
    EXPECT_EQ(Find(c.address), c.expected);
  }
  // An update of an address whose line is ignored stores no line.
  Set({"G", 0, 0, 6, 1, 5}, Err);
  Set({"G", 1, 0, 2, 1, 5}, Err);
  const std::string plans = StoredPlans();
  EXPECT_NE(plans.find("<form id=\"G\"><table id=\"0\">" + Field(1, "Err", "", "", "ab1") +
                       "</table><table id=\"1\" elem=\"2\">" + Field(1, "Err", "", "", "ab1") + "</table></form>"),
            std::string::npos)
      << plans;
}

TEST_F(FieldState, TableInstancesAndSectionTypes) {
  // The four tables cover no inst (3), inst 1 (5), no elem (7) and inst 0 (8). Each has its own
  // state for field 1, so a wrong match shows as a wrong state and not just as a find.
  LoadDocument("<plan ver=\"A\"><form id=\"F\"><table id=\"3\" elem=\"6\">" + Field(1, "Err") +
               "</table><table id=\"5\" elem=\"6\" inst=\"1\">" + Field(1, "Suspect") + "</table><table id=\"7\">" +
               Field(1, "Checked") + "</table><table id=\"8\" elem=\"6\" inst=\"0\">" + Field(1, "NeedsRev") +
               "</table></form></plan>");
  const struct {
    Address address;
    eFieldReviewState expected;
  } cases[] = {
      {{"F", 3, 2, 6, 1, 0}, Err},                                     // no inst: any instance is acceptable
      {{"F", 3, 0, 6, 1, 0}, Err},      {{"F", 3, 2, 5, 1, 0}, Norm},  // elem must equal the section type
      {{"F", 5, 1, 6, 1, 0}, Suspect},  {{"F", 5, 2, 6, 1, 0}, Norm},  // inst 1 is not instance 2
      {{"F", 7, 0, 6, 1, 0}, Norm},                                    // no elem never matches section type 6
      {{"F", 7, 0, 0, 1, 0}, Checked},                                 // ...but reads as section type 0
      {{"F", 8, 4, 6, 1, 0}, NeedsRev},                                // inst 0 is no instance of its own
      {{"f", 3, 0, 6, 1, 0}, Norm},                                    // form names are case-sensitive
      {{"F ", 3, 0, 6, 1, 0}, Norm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << c.address.table << " inst " << c.address.table_instance << " elem "
                                    << c.address.section);
    EXPECT_EQ(Find(c.address), c.expected);
  }
}

TEST_F(FieldState, AnUpdateClaimsATableWithoutInstanceOrAppendsOne) {
  LoadDocument(
      "<plan ver=\"A\"><form id=\"F\"><table id=\"3\" elem=\"6\"/><table id=\"4\" elem=\"6\" inst=\"1\"/>"
      "</form></plan>");
  // Table 3 has no inst, so the update takes that element over and marks it as instance 2.
  Set({"F", 3, 2, 6, 1, 0}, Err);
  // Table 4 already belongs to instance 1, so it stays as it is and a second table 4 is appended
  // after it.
  Set({"F", 4, 2, 6, 1, 0}, Suspect);
  // The attribute order tells the two cases apart: inst comes after elem on the table that was
  // claimed, and before it on the one that was created.
  EXPECT_EQ(StoredPlans(), "<plan ver=\"A\"><form id=\"F\"><table id=\"3\" elem=\"6\" inst=\"2\">" +
                               Field(1, "Err", "", "", "ab1") +
                               "</table><table id=\"4\" elem=\"6\" inst=\"1\"/><table id=\"4\" inst=\"2\" elem=\"6\">" +
                               Field(1, "Suspect", "", "", "ab1") + "</table></form></plan>");
}

TEST_F(FieldState, SettingAFieldTwiceKeepsTheLaterTagLastInItsTable) {
  context_ = Load(1, "ab1");
  Set({"F", 0, 0, 0, 1, 0}, Err, "first");
  Set({"F", 0, 0, 0, 2, 0}, Checked);
  // Must come before the context is set up again, as ReadBuffer below takes the tree from the
  // stored text.
  ASSERT_EQ(context_->WriteBuffer(), 0);
  // The same client and plan with another user code, so the fields show which of the two users set
  // them.
  context_->Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("cd2"), 0);
  context_->ReadBuffer();
  Set({"F", 0, 0, 0, 1, 0}, Suspect, "second");
  CString note;
  std::string user;
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}, &note, &user), Suspect);
  EXPECT_EQ(note, "second");
  EXPECT_EQ(user, "cd2");
  // Field 2 now stands before field 1: setting a field again drops its old element and appends a
  // new one. Only that field takes the new user; field 2 keeps ab1.
  EXPECT_EQ(StoredPlans(),
            "<plan ver=\"A\"><form id=\"F\"><table id=\"0\"><field id=\"2\" state=\"Checked\" "
            "user=\"ab1\" date=\"D\"/><field id=\"1\" state=\"Suspect\" user=\"cd2\" "
            "date=\"D\">second</field></table></form></plan>");
}

TEST_F(FieldState, ClearingAnUntaggedFieldBuildsOnlyItsPath) {
  context_ = Load(1);
  Set({"F", 2, 1, 6, 3, 4}, Norm);
  // The plan is counted although it holds no tag: clearing built the path down to the table
  // without a field in it.
  EXPECT_EQ(context_->GetPlansWithTagsCount(false), 1);
  EXPECT_EQ(Find({"F", 2, 1, 6, 3, 4}), Norm);
  // No "field" anywhere in the text: the empty value is stored.
  EXPECT_EQ(context_->WriteBuffer(), 0);
  // The bare path is not stored as text; the value is present but empty, unlike the "<absent>" of
  // a client that was never written.
  EXPECT_EQ(Stored(), "");
  const std::vector<AuditEvent> expected = {{kFamily, kClient, 43, 'A', 0, ""}};
  EXPECT_EQ(AuditEvents(), expected);
}

TEST_F(FieldState, ALookupThatFindsNothingLeavesTheNoteAndEmptiesUserAndDate) {
  context_ = Load(1);
  CString note = "caller's";
  std::string user, date;
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}, &note, &user, &date), Norm);
  // The note is written only on a find, so a caller that reuses one string must clear it between
  // lookups; user and date are reset each time.
  EXPECT_EQ(note, "caller's");
  EXPECT_EQ(user, "");
  EXPECT_EQ(date, "");
}

TEST_F(FieldState, StoredStateWordsAreExact) {
  // Fields 1 and 2 miss a known word by one letter's case and by one trailing blank, and field 4
  // has no state at all; each of them reads as Norm.
  LoadDocument("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + Field(1, "checked") + Field(2, "Checked ") +
               Field(3, "CheckedX2") + "<field id=\"4\" user=\"u\"/></table></form></plan>");
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}), Norm);
  EXPECT_EQ(Find({"F", 0, 0, 0, 2, 0}), Norm);
  EXPECT_EQ(Find({"F", 0, 0, 0, 3, 0}), CheckedX2);
  EXPECT_EQ(Find({"F", 0, 0, 0, 4, 0}), Norm);
}

TEST_F(FieldState, OnlyTheFirstPlanOfTheLetterIsSearchedAndUpdated) {
  // Plan B comes first to show that the letter decides and not the position. The first plan A
  // lacks form F, and the second has it with a state that must never be returned.
  LoadDocument("<plan ver=\"B\"><form id=\"F\"><table id=\"0\">" + Field(1, "Err") +
               "</table></form></plan>"
               "<plan ver=\"A\"><form id=\"G\"/></plan><plan ver=\"A\"><form id=\"F\"><table id=\"0\">" +
               Field(1, "Suspect") + "</table></form></plan>");
  // Norm and not Suspect: the search ends with the first plan A, even though the second holds this
  // very address.
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}), Norm);
  // The update builds form F inside the first plan A, behind form G, and leaves the second plan A
  // as it was.
  Set({"F", 0, 0, 0, 1, 0}, Checked);
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}), Checked);
  const std::string plans = StoredPlans();
  EXPECT_EQ(plans,
            "<plan ver=\"B\"><form id=\"F\"><table id=\"0\">" + Field(1, "Err") +
                "</table></form></plan>"
                "<plan ver=\"A\"><form id=\"G\"/><form id=\"F\"><table id=\"0\"><field id=\"1\" state=\"Checked\" "
                "user=\"ab1\" date=\"D\"/></table></form></plan><plan ver=\"A\"><form id=\"F\"><table id=\"0\">" +
                Field(1, "Suspect") + "</table></form></plan>");
}

TEST_F(FieldState, AnAddressWithoutSectionTypeFindsTheTableItCreated) {
  context_ = Load(1);
  Set({"F", 4, 1, 0, 1, 0}, Err);
  // Section type 0 is stored by leaving elem out, and a missing elem reads as 0, so this second
  // update finds the table of the first. If it did not, the text below would hold two tables.
  Set({"F", 4, 1, 0, 1, 0}, Suspect);
  EXPECT_EQ(Find({"F", 4, 1, 0, 1, 0}), Suspect);
  EXPECT_EQ(StoredPlans(),
            "<plan ver=\"A\"><form id=\"F\"><table id=\"4\" inst=\"1\"><field id=\"1\" "
            "state=\"Suspect\" user=\"ab1\" date=\"D\"/></table></form></plan>");
}

TEST_F(FieldState, LongStoredTextsAreCutToTheCallersBuffers) {
  const std::string long_user(250, 'u');
  const std::string long_date(180, '9');
  LoadDocument("<plan ver=\"A\"><form id=\"F\"><table id=\"0\"><field id=\"1\" state=\"Err\" user=\"" + long_user +
               "\" date=\"" + long_date + "\"/></table></form></plan>");
  std::string user, date;
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}, nullptr, &user, &date), Err);
  // The buffers in Find hold 100 characters, so 99 are kept and the last place goes to the
  // terminator. The user of 250 and the date of 180 characters are both cut this way.
  EXPECT_EQ(user, long_user.substr(0, 99));
  EXPECT_EQ(date, long_date.substr(0, 99));
}

TEST_F(FieldState, StatesOutsideTheKnownSixAreStoredAsNormAndKeepTheirElement) {
  context_ = Load(1);
  // Unlike a real Norm, which leaves no field element behind, an unknown value such as 9 or -3 is
  // written as an element whose state reads "Norm".
  Set({"F", 0, 0, 0, 1, 0}, static_cast<eFieldReviewState>(9));
  Set({"F", 0, 0, 0, 2, 0}, static_cast<eFieldReviewState>(-3));
  EXPECT_EQ(StoredPlans(),
            "<plan ver=\"A\"><form id=\"F\"><table id=\"0\"><field id=\"1\" state=\"Norm\" "
            "user=\"ab1\" date=\"D\"/><field id=\"2\" state=\"Norm\" user=\"ab1\" date=\"D\"/>"
            "</table></form></plan>");
}

TEST_F(FieldState, AnUpdateWithoutATreeIsRefused) {
  // The context is set up but never reads a buffer, so it has no tree to look in or to change.
  context_ = std::make_unique<cTaxRev>();
  context_->Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("ab1"), 0);
  Set({"F", 0, 0, 0, 1, 0}, Err);
  EXPECT_EQ(context_->WriteBuffer(), 0);  // nothing changed, nothing to store
  EXPECT_EQ(Stored(), "<absent>");
  // Checked is the value Find puts into its state before the call; getting it back shows that the
  // lookup wrote nothing there.
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}), Checked);  // no tree: the caller's value comes back
}

}  // namespace
}  // namespace reviewtest
