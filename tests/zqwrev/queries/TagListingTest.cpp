// Listing the tags of a plan as TagInfo_t records, collecting them into the review list's
// array, and deleting whole plans.
#include <cstring>

#include "ReviewStoreFixture.h"
#include "queries/ReviewListCollect.h"
#include "queries/TagInfo.h"

namespace reviewtest {
namespace {

// A copy of one record as a callback saw it.
struct Seen {
  // Owned strings, so the comparison after the listing does not depend on how long the record or
  // its note lives.
  std::string form, state, user, date, note;
  int table, table_instance, section, field, line;
  char plan;
  // Compares all members. The order of the members also matters: Record fills them by position, so
  // a new member has to be added in the same place there.
  bool operator==(const Seen&) const = default;
};

// Lets GoogleTest print a differing record in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.plan << " " << s.form << " " << s.table << "/" << s.table_instance << "/" << s.section << " "
             << s.field << "/" << s.line << " " << s.state << " " << s.user << " " << s.date << " \"" << s.note << "\"";
}

// Global because the listing takes a plain function pointer and passes no user data; SetUp empties
// it for each test.
std::vector<Seen> g_seen;

// Follows the callback's contract: raise the count and return it. The array argument is ignored,
// which is why tests using this callback can pass nullptr for it.
int Record(TagInfo_t* record, TagInfo_t**, int* count) {
  // A missing note object is recorded as "<null>" to tell it from an empty note. The listing
  // passes an empty note for a field without text.
  g_seen.push_back({record->form_name, record->state_name, record->user_code, record->date,
                    record->note ? record->note->GetString() : "<null>", record->table, record->table_instance,
                    record->section_type, record->field_id, record->line, record->plan_letter});
  // The record's texts are terminated within their fields whatever was stored.
  EXPECT_LT(strnlen(record->form_name, sizeof record->form_name), sizeof record->form_name);
  // strnlen stops at the field's size and then returns that size, so a missing terminator fails
  // the check without reading past the field.
  EXPECT_LT(strnlen(record->state_name, sizeof record->state_name), sizeof record->state_name);
  EXPECT_LT(strnlen(record->user_code, sizeof record->user_code), sizeof record->user_code);
  EXPECT_LT(strnlen(record->date, sizeof record->date), sizeof record->date);
  // The listing leaves the form title and the user name empty; it fills in only the form name and
  // the user code.
  EXPECT_EQ(record->form_title[0], '\0');
  EXPECT_EQ(record->user_name[0], '\0');
  return ++*count;
}

class TagListing : public ReviewStoreTest {
 protected:
  void SetUp() override {
    g_seen.clear();
    // The capacity is kept by the collector, not with the array. Without the reset, the capacities
    // expected below would depend on which tests ran before.
    ReviewList_ResetCapacity();
  }
  // Also runs after tests that collected nothing, when the array is still null and the count 0.
  void TearDown() override { ReviewList_FreeTags(&rows_, &count_); }
  // A null array makes the collector allocate one for the first record it keeps.
  TagInfo_t* rows_ = nullptr;
  int count_ = 0;
};

TEST_F(TagListing, RecordsCarryTheAddressAndTextsOfEachTag) {
  StoreDocument(
      "<cli ver=\"2\" id=\"17\"><plan ver=\"B\"><form id=\"X\"><table id=\"0\"><field id=\"1\" state=\"Err\"/>"
      "</table></form></plan><plan ver=\"A\"><form id=\"F100\"><table id=\"3\" inst=\"2\" elem=\"6\">"
      "<field id=\"12\" inst=\"4\" state=\"NeedsRev\" user=\"ab1\" date=\"2025-03-05 14:07:31\">note one</field>"
      "<field id=\"13\"/></table><table id=\"9\"><field id=\"1\" state=\"Checked\" user=\"cd\" date=\"dd\"/></table>"
      "</form><form><table id=\"1\"><field id=\"2\" state=\"Suspect\"/></table></form>"
      "<form id=\"ABCDEFGHIJKLMN\"><table id=\"1\"><field id=\"3\" state=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" "
      "user=\"abcdefgh\" date=\"2025-03-05 14:07:31 and a great deal more\"/></table></form></plan>"
      "<plan ver=\"A\"><form id=\"G\"><table id=\"x5\" inst=\" -3\" elem=\"+6z\"><field id=\"7\" state=\"Err\"/>"
      "</table></form></plan></cli>");
  auto context = Load(1);
  int count = 0;
  // Six are the two fields of table 3, one of table 9, one in the form without id, one in the form
  // with the long id and one in the second A plan. The field of plan B is left out.
  EXPECT_EQ(context->ListAllTags(nullptr, &count, Record), 6);
  EXPECT_EQ(count, 6);
  // In document order. The cut values keep 9 characters of the form name, 15 of the state, 5 of
  // the user code and 27 of the date. The cut user and date are also what the last record
  // inherits, across the border between the two A plans.
  const std::vector<Seen> expected = {
      {"F100", "NeedsRev", "ab1", "2025-03-05 14:07:31", "note one", 3, 2, 6, 12, 4, 'A'},
      // No state: "Norm"; no user or date: the previous field's.
      {"F100", "Norm", "ab1", "2025-03-05 14:07:31", "", 3, 2, 6, 13, 0, 'A'},
      {"F100", "Checked", "cd", "dd", "", 9, 0, 0, 1, 0, 'A'},
      // A form without id is listed under the previous form's name.
      {"F100", "Suspect", "cd", "dd", "", 1, 0, 0, 2, 0, 'A'},
      // Values too long for their fields are cut to them.
      {"ABCDEFGHI", "ABCDEFGHIJKLMNO", "abcde", "2025-03-05 14:07:31 and a g", "", 1, 0, 0, 3, 0, 'A'},
      // Numbers are read as atoi reads them; a second plan of the letter is listed too.
      {"G", "Err", "abcde", "2025-03-05 14:07:31 and a g", "", 0, -3, 6, 7, 0, 'A'},
  };
  EXPECT_EQ(g_seen, expected);
}

TEST_F(TagListing, NothingIsListedWithoutThePlanOrWithoutATree) {
  StoreDocument(
      "<cli ver=\"2\" id=\"17\"><plan ver=\"B\"><form id=\"X\"><table id=\"0\"><field id=\"1\" "
      "state=\"Err\"/></table></form></plan></cli>");
  auto context = Load(1);
  int count = 0;
  // The document loads although it has no plan A; the listing then returns 0 without calling the
  // callback.
  EXPECT_EQ(context->ListAllTags(&rows_, &count, Record), 0);
  EXPECT_TRUE(g_seen.empty());
  cTaxRev unloaded;
  unloaded.Initialise(kClient, kFamily, 2, kSelector, 0, nullptr, 0);
  EXPECT_EQ(unloaded.ListAllTags(&rows_, &count, Record), 0);
  EXPECT_TRUE(g_seen.empty());
}

TEST_F(TagListing, TheCollectorSkipsBareNormTagsAndCopiesNotes) {
  StoreDocument(
      "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F\"><table id=\"0\">"
      "<field id=\"1\" state=\"Norm\"/><field id=\"2\" state=\"Norm\">kept</field>"
      "<field id=\"3\" state=\"Err\"/></table></form></plan></cli>");
  auto context = Load(1);
  // The result counts the three fields visited, while count_ holds the two records the collector
  // kept.
  EXPECT_EQ(context->ListAllTags(&rows_, &count_, ReviewList_CollectTag), 3);
  ASSERT_EQ(count_, 2);
  EXPECT_EQ(rows_[0].field_id, 2);
  ASSERT_NE(rows_[0].note, nullptr);
  // The row's note has to be a copy that is still readable after the listing has ended.
  EXPECT_EQ(*rows_[0].note, "kept");
  EXPECT_EQ(rows_[1].field_id, 3);
  // The empty note passed for a field without text is stored as a null pointer, so readers of the
  // rows must check for null.
  EXPECT_EQ(rows_[1].note, nullptr);
  EXPECT_EQ(ReviewList_GetCapacity(), 50);
}

TEST_F(TagListing, TheArrayGrowsByFiftyRecords) {
  std::string fields;
  // 120 records need three blocks: capacity 50, then 100, then 150.
  for (int i = 1; i <= 120; ++i)
    fields += "<field id=\"" + std::to_string(i) + "\" state=\"Suspect\">n" + std::to_string(i) + "</field>";
  StoreDocument("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + fields +
                "</table></form></plan></cli>");
  auto context = Load(1);
  int grew_at[3] = {};
  int growths = 0;
  int last_capacity = 0;
  // Watch the capacity record by record through a callback that forwards to the collector.
  static int (*collect)(TagInfo_t*, TagInfo_t**, int*) = ReviewList_CollectTag;
  // The callback must convert to a plain function pointer, so the lambda cannot capture. It
  // reaches the test's locals through these statics instead.
  static int* watched_growths;
  static int* watched_at;
  static int* watched_capacity;
  // Assigned on each run rather than initialised: a static's initialiser runs only once, and a
  // repeated run would then use pointers to locals that are gone.
  watched_growths = &growths;
  watched_at = grew_at;
  watched_capacity = &last_capacity;
  auto watch = [](TagInfo_t* record, TagInfo_t** array, int* count) {
    const int result = collect(record, array, count);
    if (ReviewList_GetCapacity() != *watched_capacity) {
      // The bound keeps a fourth growth from writing past grew_at; the growth is still counted and
      // fails the check on growths.
      if (*watched_growths < 3) watched_at[*watched_growths] = *count;
      ++*watched_growths;
      *watched_capacity = ReviewList_GetCapacity();
    }
    return result;
  };
  EXPECT_EQ(context->ListAllTags(&rows_, &count_, watch), 120);
  EXPECT_EQ(count_, 120);
  EXPECT_EQ(growths, 3);
  // The array grows when a record finds no room: the first allocates 50 places, number 51 raises
  // them to 100 and number 101 to 150.
  EXPECT_EQ(grew_at[0], 1);
  EXPECT_EQ(grew_at[1], 51);
  EXPECT_EQ(grew_at[2], 101);
  EXPECT_EQ(ReviewList_GetCapacity(), 150);
  // Read after the last growth, so this also shows that the notes kept their order and text when
  // the array was enlarged.
  for (int i = 0; i < 120; ++i) {
    ASSERT_NE(rows_[i].note, nullptr);
    EXPECT_EQ(*rows_[i].note, ("n" + std::to_string(i + 1)).c_str());
  }
}

TEST_F(TagListing, ANewArrayNeverTrustsAnEarlierListsCapacity) {
  TagInfo_t record{};
  // The state and the note keep the collector from skipping the record as a bare "Norm" tag.
  std::strcpy(record.state_name, "Err");
  CString note = "x";
  record.note = &note;
  for (int i = 0; i < 60; ++i) ReviewList_CollectTag(&record, &rows_, &count_);
  EXPECT_EQ(ReviewList_GetCapacity(), 100);
  // The earlier array is given up without resetting the capacity: a new one must still be
  // allocated before its first record is written.
  TagInfo_t* second = nullptr;
  int second_count = 0;
  // The capacity is still 100 from the first array and would suggest room for a record. The null
  // pointer has to decide, and the capacity then drops to 50 for the new array.
  EXPECT_EQ(ReviewList_CollectTag(&record, &second, &second_count), 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ReviewList_GetCapacity(), 50);
  ReviewList_FreeTags(&second, &second_count);
  // A count the capacity cannot hold adds nothing.
  TagInfo_t* third = nullptr;
  int third_count = 0;
  ReviewList_CollectTag(&record, &third, &third_count);
  // Set by hand beyond the 50 allocated places. Writing at index 70 would leave the array, so the
  // count has to come back unchanged.
  third_count = 70;
  EXPECT_EQ(ReviewList_CollectTag(&record, &third, &third_count), 70);
  // Back to the number of records really stored, because freeing goes by the count and must not
  // touch places that were not filled.
  third_count = 1;
  ReviewList_FreeTags(&third, &third_count);
  // A null record adds nothing and gives back the current count, which freeing has set to 0.
  EXPECT_EQ(ReviewList_CollectTag(nullptr, &third, &third_count), 0);
}

TEST_F(TagListing, DeletingPlans) {
  const std::string document =
      "<cli ver=\"2\" id=\"17\"><plan ver=\"0\"><form id=\"F\"/></plan><plan ver=\"A\"><form id=\"F\"><table id=\"0\">"
      "<field id=\"1\" state=\"Err\"/></table></form></plan><plan ver=\"B\"><form id=\"F\"><table id=\"0\">"
      "<field id=\"2\" state=\"Err\"/></table></form></plan>"
      "<plan ver=\"A\"><form id=\"G\"/></plan></cli>";
  {
    StoreDocument(document);
    auto context = Load(0);
    // True removes the plans of all letters, although the context was loaded for plan "0".
    context->DeleteReviewTags(true);
    EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
    // The deletion changes only the tree in memory; WriteBuffer brings it to the store and returns
    // 0 on success.
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(), "");
  }
  {
    StoreDocument(document);
    auto context = Load(1);
    // False removes only the context's letter, but all plans of it: the second A plan goes too,
    // though its form is empty.
    context->DeleteReviewTags(false);
    int count = 0;
    EXPECT_EQ(context->ListAllTags(nullptr, &count, Record), 0);
    ASSERT_EQ(context->WriteBuffer(), 0);
    // A fresh context reads what was stored. Plans "0" and B remain, which gives 2 in all and 1
    // for plan "0" itself.
    auto reread = Load(0);
    EXPECT_EQ(reread->GetPlansWithTagsCount(true), 2);
    EXPECT_EQ(reread->GetPlansWithTagsCount(false), 1);
  }
  {
    // Nothing of the letter: nothing changes and nothing is stored.
    StoreDocument(document);
    auto context = Load(4);
    const size_t events_before = AuditEvents().size();
    context->DeleteReviewTags(false);
    EXPECT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(), StoredForm(document));
    EXPECT_EQ(AuditEvents().size(), events_before);
  }
}

}  // namespace
}  // namespace reviewtest
