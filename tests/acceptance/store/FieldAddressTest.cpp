// One field's tag by its address, on hand-made stored documents: which plan, form, table and
// field elements a lookup takes (first match at each level, never going back), how numbers
// are read, and the whole stored text after each kind of update.
#include "AcceptanceHome.h"

namespace acceptance {
namespace {

// One lookup or update address, with members in the order Lookup and SetFieldState take them after
// the context. In the stored text, table_instance is compared with the table's inst, section with
// its elem, and line with the field's inst. So {"F", 2, 0, 6, 4, 5} asks for form F, table 2 with
// elem 6, field 4 with inst 5.
struct Address {
  const char* form;
  int table;
  int table_instance;
  int section;
  int field;
  int line;
};

// Names the failing case in the SCOPED_TRACE of the table-driven tests. The section is printed as
// "elem" because that is the attribute it is compared with.
std::ostream& operator<<(std::ostream& out, const Address& a) {
  return out << a.form << " table " << a.table << " inst " << a.table_instance << " elem " << a.section << " field "
             << a.field << " line " << a.line;
}

// A test fills context_ through Load, or through Open when it starts with nothing stored. Set and
// Find then work on the tree in memory, and StoredAfterUpdate writes it and hands back the text
// for an exact comparison.
class FieldAddress : public AcceptanceTest {
 protected:
  // The document has to be stored before Open, which reads it. Plan bit 1 is plan letter A, and
  // the user "rv1" must stay the one named in the marker of StoredAfterUpdate and in New.
  void Load(const std::string& plans, int plan_bit = 1) {
    PutDocument(ClientDocument(plans));
    context_ = Open(plan_bit, "rv1");
  }
  FieldTag Find(const Address& a) {
    return Lookup(*context_, a.form, a.table, a.table_instance, a.section, a.field, a.line);
  }
  // The state is an int so that tests can also pass numbers outside the enumeration. In these
  // tests 0 is Norm, 1 NeedsRev, 2 Suspect, 3 Err, 4 Checked and 5 CheckedX2.
  void Set(const Address& a, int state, const char* note = "") {
    context_->SetFieldState(a.form, a.table, a.table_instance, a.section, a.field, a.line,
                            static_cast<eFieldReviewState>(state), note);
  }
  // The stored text, quotes restored, with each date the module wrote replaced by "NOW"
  // after checking that it is the local time of the update.
  std::string StoredAfterUpdate() {
    // Taken before the write, because the dates belong to the updates, which are already done. A
    // date made later, while writing, could pass this upper bound and fail.
    const std::string after = LocalNow();
    EXPECT_EQ(context_->WriteBuffer(), 0);
    std::string text = Quotes(StoredChecked());
    // Matches just the elements this context updated. Those built by F have user "u" and date "d",
    // so they stay as they are and are compared literally.
    const std::string marker = "user=\"rv1\" date=\"";
    // Each replacement changes text behind the marker found, so at stays valid, and at + 1 moves
    // the search on to the next element.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
      const size_t start = at + marker.size();
      // A date is 19 characters, as in "2024-12-31 23:59:59": 10 for the day, a space, 8 for the
      // time.
      const std::string date = text.substr(start, 19);
      // Comparing as text gives the order in time, since the parts have a fixed width and run from
      // the year down to the second.
      EXPECT_LE(before_, date);
      EXPECT_LE(date, after);
      // The closing quote right behind the 19 characters shows that the date is no longer than
      // that. Without this check a longer one would leave its tail after NOW.
      EXPECT_EQ(text[start + 19], '"');
      text.replace(start, 19, "NOW");
    }
    return text;
  }
  // The expected stored text with the declaration and root element around the plans. Tests compare
  // it whole, so the order of attributes and elements counts as much as their values.
  static std::string Document(const std::string& plans) {
    return WithDeclaration("<cli ver=\"2\" id=\"17\">" + plans + "</cli>");
  }

  // Set while the fixture is built, so before any update of the test: the lower bound for the
  // dates. Each test gets a new fixture and with it a new bound.
  std::string before_ = LocalNow();
  // Null until the test calls Load or assigns Open; Find, Set and StoredAfterUpdate all
  // dereference it.
  std::unique_ptr<cTaxRev> context_;
};

// A stored field element with a state and user "u", date "d".
std::string F(int id, const char* state, const char* more = "", const char* note = "") {
  // The text in more goes in as it is between id and state, so it must begin with a space: "
  // inst=\"5\"" with id 4 gives id 4, inst 5, then the state.
  std::string text =
      "<field id=\"" + std::to_string(id) + "\"" + more + " state=\"" + state + "\" user=\"u\" date=\"d\"";
  // Without a note the element closes itself, which is also how the module stores it. An open and
  // close pair would fail the exact comparisons.
  return *note ? text + ">" + note + "</field>" : text + "/>";
}
// A field element as an update of this test's context writes it.
std::string New(int id, const char* state, const char* more = "", const char* note = "") {
  // Differs from F in the user and in NOW, the word StoredAfterUpdate puts in place of a date it
  // has checked. The place of more, between id and state, is where an update writes inst.
  std::string text =
      "<field id=\"" + std::to_string(id) + "\"" + more + " state=\"" + state + "\" user=\"rv1\" date=\"NOW\"";
  return *note ? text + ">" + note + "</field>" : text + "/>";
}

// Field 4 stands in four tables and twice in the last one, each time with another state, so the
// state returned tells which element was taken.
TEST_F(FieldAddress, TheLineCountsOnlyInANumberedTableOfSectionSix) {
  Load(
      "<plan ver=\"A\"><form id=\"F\">"
      "<table id=\"0\">" +
      F(4, "Err", " inst=\"5\"") +
      "</table>"
      "<table id=\"-2\">" +
      F(4, "NeedsRev", " inst=\"3\"") +
      "</table>"
      "<table id=\"2\" elem=\"3\">" +
      F(4, "Suspect", " inst=\"5\"") +
      "</table>"
      "<table id=\"2\" elem=\"6\">" +
      F(4, "Checked", " inst=\"7\"") + F(4, "CheckedX2", " inst=\"5\"") + F(9, "Err") + "</table></form></plan>");
  const struct {
    Address address;
    eFieldReviewState expected;
  } cases[] = {
      {{"F", 0, 0, 6, 4, 5}, Err},       {{"F", 0, 0, 6, 4, 0}, Err},     {{"F", 0, 0, 6, 4, 9}, Err},
      {{"F", -2, 0, 6, 4, 1}, NeedsRev}, {{"F", 2, 0, 3, 4, 9}, Suspect}, {{"F", 2, 0, 3, 4, 0}, Suspect},
      {{"F", 2, 0, 6, 4, 5}, CheckedX2}, {{"F", 2, 0, 6, 4, 7}, Checked}, {{"F", 2, 0, 6, 4, 0}, Checked},
      {{"F", 2, 0, 6, 4, 8}, Norm},      {{"F", 2, 0, 6, 9, 0}, Err},     {{"F", 2, 0, 6, 9, 1}, Norm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.address);
    EXPECT_EQ(Find(c.address).state, c.expected);
  }
}

TEST_F(FieldAddress, AnUpdateWhoseLineIsIgnoredStoresNoLine) {
  context_ = Open(1, "rv1");
  Set({"G", 0, 0, 6, 1, 5}, 3);
  Set({"G", 1, 0, 2, 1, 5}, 3);
  Set({"G", 1, 0, 6, 1, 5}, 3);
  EXPECT_EQ(StoredAfterUpdate(), Document("<plan ver=\"A\"><form id=\"G\"><table id=\"0\">" + New(1, "Err") +
                                          "</table>"
                                          "<table id=\"1\" elem=\"2\">" +
                                          New(1, "Err") +
                                          "</table>"
                                          "<table id=\"1\" elem=\"6\">" +
                                          New(1, "Err", " inst=\"5\"") + "</table></form></plan>"));
}

// Each table here differs in which of id, inst and elem it has, and asking for it with several
// instances and sections shows what a lookup makes of an absent or low number.
TEST_F(FieldAddress, TableInstancesAndSectionTypesOfNumberedTables) {
  Load(
      "<plan ver=\"A\"><form id=\"F\">"
      "<table id=\"3\" elem=\"6\">" +
      F(1, "Err") +
      "</table>"
      "<table id=\"5\" elem=\"6\" inst=\"1\">" +
      F(1, "Suspect") +
      "</table>"
      "<table id=\"7\">" +
      F(1, "Checked") +
      "</table>"
      "<table id=\"8\" inst=\"0\" elem=\"6\">" +
      F(1, "NeedsRev") +
      "</table>"
      "<table id=\"9\" inst=\"-4\" elem=\"6\">" +
      F(1, "CheckedX2") +
      "</table>"
      "<table inst=\"2\" elem=\"6\">" +
      F(1, "Err") +
      "</table>"
      "</form></plan>");
  // Zero means different things on the two sides. A stored inst of 0 accepts instance 4, but
  // asking for instance 0 does not find the table stored with inst 1. An absent inst accepts 2, 0
  // and -1 alike.
  const struct {
    Address address;
    eFieldReviewState expected;
  } cases[] = {
      {{"F", 3, 2, 6, 1, 0}, Err},  // no inst: any instance is acceptable
      {{"F", 3, 0, 6, 1, 0}, Err},       {{"F", 3, -1, 6, 1, 0}, Err},
      {{"F", 3, 2, 5, 1, 0}, Norm},                                     // elem must equal the section type
      {{"F", 5, 1, 6, 1, 0}, Suspect},   {{"F", 5, 2, 6, 1, 0}, Norm},  // inst 1 is not instance 2
      {{"F", 5, 0, 6, 1, 0}, Norm},      {{"F", 7, 0, 6, 1, 0}, Norm},  // no elem never matches section type 6
      {{"F", 8, 4, 6, 1, 0}, NeedsRev},                                 // inst 0 and below are no instance of their own
      {{"F", 9, 4, 6, 1, 0}, CheckedX2}, {{"F", 0, 2, 6, 1, 0}, Norm},  // a table without id is table 0 for nobody
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.address);
    EXPECT_EQ(Find(c.address).state, c.expected);
  }
}

// Table 0 is stored with inst 3 and elem 2 and still answers for instance 9 and section 6; a
// numbered table would turn down both.
TEST_F(FieldAddress, TablesOfZeroOrLessLookOnlyAtTheirId) {
  Load("<plan ver=\"A\"><form id=\"F\"><table id=\"0\" inst=\"3\" elem=\"2\">" + F(1, "Err") +
       "</table><table id=\"-1\" elem=\"6\">" + F(1, "Suspect") + "</table></form></plan>");
  EXPECT_EQ(Find({"F", 0, 9, 6, 1, 0}).state, Err);
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}).state, Err);
  EXPECT_EQ(Find({"F", -1, 5, 1, 1, 0}).state, Suspect);
}

// Leading white space is skipped, a sign is accepted, reading stops at the first character that is
// no digit, and text without digits gives 0.
TEST_F(FieldAddress, NumbersAreReadTheWayAtoiReadsThem) {
  Load(
      "<plan ver=\"A\"><form id=\"F\">"
      "<table id=\" 12\" elem=\"+6\" inst=\"2x\"><field id=\"0012\" inst=\"\t5\" state=\"Err\"/></table>"
      "<table id=\"-0\"><field id=\"abc\" state=\"Suspect\"/><field id=\"-7z\" state=\"Checked\"/></table>"
      "<table id=\"4\" elem=\"6 \" inst=\"\"><field id=\"+3\" state=\"NeedsRev\"/></table>"
      "</form></plan>");
  // " 12" reads as 12, "2x" as 2, "+6" as 6, "0012" as 12 and the inst with a tab as 5, so all
  // five numbers of this address match.
  EXPECT_EQ(Find({"F", 12, 2, 6, 12, 5}).state, Err);
  // "-0" is table 0 and "abc" is field 0. An id that is present but unreadable thus counts as 0,
  // while an element with no id at all is passed over.
  EXPECT_EQ(Find({"F", 0, 0, 0, 0, 0}).state, Suspect);
  EXPECT_EQ(Find({"F", 0, 0, 0, -7, 0}).state, Checked);
  EXPECT_EQ(Find({"F", 4, 8, 6, 3, 0}).state, NeedsRev);  // an empty inst reads as 0: any instance
}

// A lookup accepts a table without an instance for any instance, but an update writes its own
// instance into it, and from then on other instances no longer find it.
TEST_F(FieldAddress, AnUpdateClaimsANumberedTableWithoutInstanceOfItsOwn) {
  Load(
      "<plan ver=\"A\"><form id=\"F\"><table id=\"3\" elem=\"6\"/><table id=\"4\" inst=\"0\" elem=\"6\"/>"
      "<table id=\"5\" elem=\"6\" inst=\"1\"/></form></plan>");
  Set({"F", 3, 2, 6, 1, 0}, 3);
  Set({"F", 4, 2, 6, 1, 0}, 2);
  // Table 5 already belongs to instance 1, so the update may not claim it and adds a second table
  // 5 at the end of the form.
  Set({"F", 5, 2, 6, 1, 0}, 4);
  EXPECT_EQ(Find({"F", 3, 2, 6, 1, 0}).state, Err);
  EXPECT_EQ(Find({"F", 3, 7, 6, 1, 0}).state, Norm);  // the table now belongs to instance 2
  // The attribute order shows what happened to each table: in table 3 inst was added behind elem,
  // in table 4 the 0 was replaced where it stood, and in the new table 5 inst comes before elem.
  EXPECT_EQ(StoredAfterUpdate(),
            Document("<plan ver=\"A\"><form id=\"F\"><table id=\"3\" elem=\"6\" inst=\"2\">" + New(1, "Err") +
                     "</table><table id=\"4\" inst=\"2\" elem=\"6\">" + New(1, "Suspect") +
                     "</table><table id=\"5\" elem=\"6\" inst=\"1\"/><table id=\"5\" inst=\"2\" elem=\"6\">" +
                     New(1, "Checked") + "</table></form></plan>"));
}

// A new table always gets its id. It gets inst and elem only if its number is above 0, and each of
// these only if it is not 0 itself.
TEST_F(FieldAddress, NewTablesCarryInstanceAndSectionOnlyWhenNumberedAndNotZero) {
  context_ = Open(1, "rv1");
  Set({"F", 2, 0, 6, 1, 0}, 1);
  // A negative instance is written like any other that is not 0, although a lookup takes an inst
  // below 0 as no instance of its own.
  Set({"F", 3, -3, 6, 1, 0}, 1);
  Set({"F", 0, 4, 6, 1, 0}, 1);  // table 0: only the id...
  Set({"F", 0, 4, 6, 1, 0}, 2);  // ...and found again, the element is claimed for instance 4
  // Instance 1 and section 2 are both dropped, as the table number is below 0.
  Set({"F", -5, 1, 2, 1, 0}, 1);
  Set({"F", 6, 1, 0, 1, 0}, 1);
  Set({"F", 6, 1, 0, 2, 0}, 2);  // found again: a missing elem reads as section type 0
  EXPECT_EQ(StoredAfterUpdate(),
            Document("<plan ver=\"A\"><form id=\"F\"><table id=\"2\" elem=\"6\">" + New(1, "NeedsRev") +
                     "</table><table id=\"3\" inst=\"-3\" elem=\"6\">" + New(1, "NeedsRev") +
                     "</table><table id=\"0\" inst=\"4\">" + New(1, "Suspect") + "</table><table id=\"-5\">" +
                     New(1, "NeedsRev") + "</table><table id=\"6\" inst=\"1\">" + New(1, "NeedsRev") +
                     New(2, "Suspect") + "</table></form></plan>"));
}

// An update removes the old element and adds a new one at the end of the table, so field 1 ends up
// behind field 2 and nothing of its old note, user or date remains.
TEST_F(FieldAddress, SettingAFieldTwiceKeepsOneElementLastInItsTable) {
  Load("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + F(1, "Err", "", "old") + F(2, "Checked") +
       "</table></form></plan>");
  Set({"F", 0, 0, 0, 1, 0}, 2, "newer");
  // The lookup sees the update before anything is written, since both work on the same tree.
  const FieldTag tag = Find({"F", 0, 0, 0, 1, 0});
  EXPECT_EQ(tag.state, Suspect);
  EXPECT_EQ(tag.note, "newer");
  EXPECT_EQ(tag.user, "rv1");
  EXPECT_EQ(StoredAfterUpdate(), Document("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + F(2, "Checked") +
                                          New(1, "Suspect", "", "newer") + "</table></form></plan>"));
}

// The match follows the lookup's rules for the line, so at most one element goes per update, even
// where the same field id occurs several times.
TEST_F(FieldAddress, AnUpdateReplacesOnlyTheFirstMatchingField) {
  Load("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + F(1, "Err", " inst=\"5\"") + F(1, "Checked", " inst=\"7\"") +
       "</table><table id=\"2\" elem=\"6\">" + F(1, "Err") + F(1, "Suspect", " inst=\"3\"") + "</table></form></plan>");
  Set({"F", 0, 0, 0, 1, 9}, 4);  // line ignored: the first field 1 goes, the second stays
  Set({"F", 2, 0, 6, 1, 3}, 1);  // line 3: only the field with inst 3 matches
  Set({"F", 2, 0, 6, 1, 8}, 5);  // line 8: none matches, a new one with the line
  EXPECT_EQ(
      StoredAfterUpdate(),
      Document("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + F(1, "Checked", " inst=\"7\"") + New(1, "Checked") +
               "</table><table id=\"2\" elem=\"6\">" + F(1, "Err") + New(1, "NeedsRev", " inst=\"3\"") +
               New(1, "CheckedX2", " inst=\"8\"") + "</table></form></plan>"));
}

// State 0 without a note stores no field, but the plan, form and table on the way to it are still
// created and the context counts as changed.
TEST_F(FieldAddress, ClearingAnUntaggedFieldBuildsItsPathOnly) {
  context_ = Open(1, "rv1");
  Set({"F", 2, 1, 6, 3, 4}, 0);
  // With false the plan counts although it holds no field.
  EXPECT_EQ(context_->GetPlansWithTagsCount(false), 1);
  ASSERT_EQ(context_->WriteBuffer(), 0);
  // An empty text rather than no value: the write took place, but a tree whose text has no "field"
  // in it is stored as empty.
  EXPECT_EQ(Stored(), std::optional<std::string>(""));
  // Event 43 stands for Norm and is recorded although there was no tag to remove.
  const std::vector<AuditEvent> expected = {{kFamily, kClient, 43, 'A', 0, ""}};
  EXPECT_EQ(Audit(), expected);
  // The path is there: a note on a form named with "field" in it stores the text and shows it.
  Set({"myfield", 2, 1, 6, 3, 4}, 0);
  // The same context is written a second time, and the path of the first update is still in its
  // tree. No element was tagged, so no date is replaced here.
  EXPECT_EQ(StoredAfterUpdate(),
            Document("<plan ver=\"A\"><form id=\"F\"><table id=\"2\" inst=\"1\" elem=\"6\"/></form>"
                     "<form id=\"myfield\"><table id=\"2\" inst=\"1\" elem=\"6\"/></form></plan>"));
}

// Only the element of field 1 goes. Field 2 keeps its user and date, and the table stays in place.
TEST_F(FieldAddress, ClearingATagRemovesItsElementAndKeepsItsPath) {
  Load("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + F(1, "Err") + F(2, "Err") + "</table></form></plan>");
  Set({"F", 0, 0, 0, 1, 0}, 0);
  EXPECT_EQ(StoredAfterUpdate(),
            Document("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + F(2, "Err") + "</table></form></plan>"));
}

// State 0 removes an element, but a number outside the enumeration stores one with the text
// "Norm".
TEST_F(FieldAddress, StatesOutsideTheSixAreStoredAsNormAndKeepTheirElement) {
  context_ = Open(1, "rv1");
  // The field id is 100 plus the state, so each number gets an element of its own: 106, 107, 99
  // and 1100.
  for (int state : {6, 7, -1, 1000}) Set({"F", 0, 0, 0, 100 + state, 0}, state);
  EXPECT_EQ(Find({"F", 0, 0, 0, 106, 0}).state, Norm);
  // An absent field reads as Norm too; the user is what shows that the element exists.
  EXPECT_EQ(Find({"F", 0, 0, 0, 106, 0}).user, "rv1");
  EXPECT_EQ(StoredAfterUpdate(),
            Document("<plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + New(106, "Norm") + New(107, "Norm") +
                     New(99, "Norm") + New(1100, "Norm") + "</table></form></plan>"));
  // Four updates give one event, since a kind of change is recorded once per store.
  const std::vector<AuditEvent> expected = {{kFamily, kClient, 43, 'A', 0, ""}};
  EXPECT_EQ(Audit(), expected);
}

// State names must match exactly: other case, a trailing space, an unknown word and no state at
// all read as Norm, while the note, user and date are still reported.
TEST_F(FieldAddress, ALookupReportsWhatTheElementHoldsAndNothingWhenAbsent) {
  Load(
      "<plan ver=\"A\"><form id=\"F\"><table id=\"0\">"
      "<field id=\"1\" state=\"Checked\" user=\"zz\" date=\"2024-12-31 23:59:59\">a\nb</field>"
      "<field id=\"2\" state=\"checked\" user=\"zz\" date=\"x\"/>"
      "<field id=\"3\" state=\"Checked \"/>"
      "<field id=\"4\">no state</field>"
      "<field id=\"5\" state=\"Bogus\"/>"
      "<field id=\"6\" state=\"CheckedX2\" user=\"" +
      std::string(150, 'u') +
      "\"/>"
      "</table></form></plan>");
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}), (FieldTag{Checked, "a\nb", "zz", "2024-12-31 23:59:59"}));
  EXPECT_EQ(Find({"F", 0, 0, 0, 2, 0}), (FieldTag{Norm, "", "zz", "x"}));
  EXPECT_EQ(Find({"F", 0, 0, 0, 3, 0}), (FieldTag{Norm, "", "", ""}));
  EXPECT_EQ(Find({"F", 0, 0, 0, 4, 0}), (FieldTag{Norm, "no state", "", ""}));
  EXPECT_EQ(Find({"F", 0, 0, 0, 5, 0}), (FieldTag{Norm, "", "", ""}));
  // Of 150 characters 99 come back, which with the terminating zero fill a buffer of 100.
  EXPECT_EQ(Find({"F", 0, 0, 0, 6, 0}), (FieldTag{CheckedX2, "", std::string(99, 'u'), ""}));
  // Nothing found: state 0, user and date emptied, the caller's note left alone.
  EXPECT_EQ(Find({"F", 0, 0, 0, 7, 0}), kNoTag);
  // Form names are compared exactly as well, so another case, a trailing space or an empty name
  // does not find form F.
  EXPECT_EQ(Find({"G", 0, 0, 0, 1, 0}), kNoTag);
  EXPECT_EQ(Find({"f", 0, 0, 0, 1, 0}), kNoTag);
  EXPECT_EQ(Find({"F ", 0, 0, 0, 1, 0}), kNoTag);
  EXPECT_EQ(Find({"", 0, 0, 0, 1, 0}), kNoTag);
}

// Each place a wider search could reach holds a state other than Norm, so a lookup that went back
// would show up at once.
TEST_F(FieldAddress, TheSearchTakesTheFirstMatchAtEachLevelAndNeverGoesBack) {
  Load("<plan ver=\"B\"><form id=\"F\"><table id=\"0\">" + F(1, "Err") +
       "</table></form></plan>"
       "<plan ver=\"A\"><form id=\"F\"><table id=\"1\"/></form><form id=\"F\"><table id=\"0\">" +
       F(1, "Suspect") +
       "</table></form></plan>"
       "<plan ver=\"A\"><form id=\"G\"><table id=\"0\">" +
       F(1, "Checked") + "</table></form></plan>");
  // The first plan A, its first form F: no table 0 there, and the second form F is not searched.
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}).state, Norm);
  // Form G is only in the second plan A, which is never searched.
  EXPECT_EQ(Find({"G", 0, 0, 0, 1, 0}).state, Norm);
  // Updates follow the same path as lookups. Table 0 is added to the first form F, and a new form
  // G to the first plan A, although both addresses exist further on.
  Set({"F", 0, 0, 0, 1, 0}, 3);
  Set({"G", 0, 0, 0, 1, 0}, 4);
  // The elements further on keep their user and date, so nothing there was touched.
  EXPECT_EQ(StoredAfterUpdate(),
            Document("<plan ver=\"B\"><form id=\"F\"><table id=\"0\">" + F(1, "Err") +
                     "</table></form></plan>"
                     "<plan ver=\"A\"><form id=\"F\"><table id=\"1\"/><table id=\"0\">" +
                     New(1, "Err") + "</table></form><form id=\"F\"><table id=\"0\">" + F(1, "Suspect") +
                     "</table></form>"
                     "<form id=\"G\"><table id=\"0\">" +
                     New(1, "Checked") +
                     "</table></form></plan>"
                     "<plan ver=\"A\"><form id=\"G\"><table id=\"0\">" +
                     F(1, "Checked") + "</table></form></plan>"));
}

// Each decoy holds Err and the one element in its proper place holds Checked, so any wrong step
// shows as Err. The decoys lie outside a plan, in plans with no or another ver, directly in a plan
// or form, in a form without id, and in a table within a table.
TEST_F(FieldAddress, ElementsInOddPlacesAndWithMissingAttributesArePassedOver) {
  Load("<form id=\"F\"><table id=\"0\">" + F(1, "Err") +
       "</table></form>"
       "<plan><form id=\"F\"><table id=\"0\">" +
       F(1, "Err") +
       "</table></form></plan>"
       "<plan ver=\"a\"><form id=\"F\"><table id=\"0\">" +
       F(1, "Err") +
       "</table></form></plan>"
       "<plan ver=\"A \"><form id=\"F\"><table id=\"0\">" +
       F(1, "Err") +
       "</table></form></plan>"
       "<plan ver=\"A\"><table id=\"0\">" +
       F(1, "Err") + "</table>" + F(1, "Err") + "<form><table id=\"0\">" + F(1, "Err") +
       "</table></form>"
       "<form id=\"F\"><plan ver=\"A\"/>" +
       F(1, "Err") + "<table id=\"0\"><table id=\"0\">" + F(1, "Err") +
       "</table><field state=\"Err\"/><field id=\"1\" state=\"Checked\"/></table></form></plan>");
  EXPECT_EQ(Find({"F", 0, 0, 0, 1, 0}).state, Checked);
  Set({"F", 0, 0, 0, 1, 0}, 1);
  const std::string stored = StoredAfterUpdate();
  // Just the end of the text is checked: the field without id stays, and the new element replaces
  // the Checked one as the last in the outer table, not in the inner one.
  EXPECT_NE(stored.find("<field state=\"Err\"/>" + New(1, "NeedsRev") + "</table></form></plan></cli>"),
            std::string::npos)
      << stored;
}

// Initialise alone builds no tree; that takes ReadBuffer. The update answers 0, and the write has
// nothing to store and also answers 0.
TEST_F(FieldAddress, AnUpdateWithoutATreeIsRefused) {
  context_ = std::make_unique<cTaxRev>();
  context_->Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("rv1"), 0);
  EXPECT_EQ(context_->SetFieldState("F", 0, 0, 0, 1, 0, Err, "n"), 0);
  EXPECT_EQ(context_->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), std::nullopt);
  EXPECT_TRUE(Audit().empty());
}

}  // namespace
}  // namespace acceptance
