// Listing the tags of a plan as TagInfo_t records, and the review list's collecting callback
// with its array that grows by fifty records.
#include <cstring>

#include "AcceptanceHome.h"
#include "queries/ReviewListCollect.h"

namespace acceptance {
namespace {

// A record as a callback saw it.
struct Seen {
  // Record and the expected lists fill this struct by position, so a change in the order of its
  // members must be made in those braces too. The texts are owned strings, which leaves the copies
  // independent of the record once the callback returns.
  char plan;
  std::string form, state, user, date, note;
  int table, table_instance, section, field, line;
  // EXPECT_EQ on two vectors of Seen needs this; every member takes part, so one differing number
  // or text fails the whole list.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this operator when it prints a mismatch. The first expected record shows as
// {'A' F100 3/2/6 field 12/4 NeedsRev ab1 ...}: table, instance and section, then field and line.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{'" << s.plan << "' " << s.form << " " << s.table << "/" << s.table_instance << "/" << s.section
             << " field " << s.field << "/" << s.line << " " << s.state << " " << s.user << " " << s.date << " \""
             << s.note << "\"}";
}

// The callback is a plain function without a user pointer, so what it collects has to live at
// namespace scope. SetUp empties it for each test.
std::vector<Seen> g_seen;
// List stores here the two pointers it hands over, and Record checks that they reach the callback
// unchanged, a null array included.
TagInfo_t** g_array_given = nullptr;
int* g_count_given = nullptr;

int Record(TagInfo_t* record, TagInfo_t** array, int* count) {
  EXPECT_EQ(array, g_array_given);
  EXPECT_EQ(count, g_count_given);
  EXPECT_NE(record->note, nullptr);
  EXPECT_EQ(record->form_title[0], '\0');
  EXPECT_EQ(record->user_name[0], '\0');
  // A length below the array size proves that a terminator lies inside the array. strnlen stops at
  // the array's end, where strlen would run on if the terminator were absent.
  EXPECT_LT(strnlen(record->form_name, sizeof record->form_name), sizeof record->form_name);
  EXPECT_LT(strnlen(record->state_name, sizeof record->state_name), sizeof record->state_name);
  EXPECT_LT(strnlen(record->user_code, sizeof record->user_code), sizeof record->user_code);
  EXPECT_LT(strnlen(record->date, sizeof record->date), sizeof record->date);
  // The EXPECT_NE above does not leave the function, so the null test on the note is still needed
  // here. A tag without text arrives as an empty note, not as a null one.
  g_seen.push_back({record->plan_letter, record->form_name, record->state_name, record->user_code, record->date,
                    record->note != nullptr ? record->note->GetString() : "<null>", record->table,
                    record->table_instance, record->section_type, record->field_id, record->line});
  // The listing test still expects 7 from ListAllTags, so a negative result neither stops the walk
  // nor changes the total.
  return -5;  // ignored
}

class Listing : public AcceptanceTest {
 protected:
  // The collector's capacity outlives a single test. The growth test counts on starting from the
  // reset state, where the first record brings the capacity to 50.
  void SetUp() override {
    g_seen.clear();
    ReviewList_ResetCapacity();
  }
  // This also runs after a failed ASSERT, so collected rows are released however the test ends.
  // Tests that collect nothing pass a null array and a count of 0.
  void TearDown() override { ReviewList_FreeTags(&rows_, &count_); }
  // The pointers must be stored before the call, because Record compares them while ListAllTags is
  // still running.
  int List(cTaxRev& context, TagInfo_t** array, int* count) {
    g_array_given = array;
    g_count_given = count;
    return context.ListAllTags(array, count, Record);
  }
  TagInfo_t* rows_ = nullptr;
  int count_ = 0;
};

TEST_F(Listing, RecordsCarryEachTagOfThePlanInDocumentOrder) {
  // Plan B comes first and plan \"a\" later, and neither appears in the result: the letter is
  // matched exactly, not by position. The page element is passed over as well, though its table
  // and field look like a form's.
  PutDocument(
      "<cli ver=\"2\" id=\"17\">"
      "<plan ver=\"B\"><form id=\"X\"><table id=\"0\"><field id=\"1\" state=\"Err\"/></table></form></plan>"
      "<plan ver=\"A\"><form id=\"F100\"><table id=\"3\" inst=\"2\" elem=\"6\">"
      "<field id=\"12\" inst=\"4\" state=\"NeedsRev\" user=\"ab1\" date=\"2025-03-05 14:07:31\">note one</field>"
      "<field id=\"13\"/>"
      "<field date=\"D2\" id=\"14\" state=\"Err\"/>"
      "</table><table elem=\"2\"><field id=\"1\" state=\"Checked\" user=\"cd\" date=\"dd\"/></table>"
      "<field id=\"50\" state=\"Err\"/>"  // not in a table: no tag
      "</form><form><table id=\"1\"><field id=\"2\" state=\"Suspect\">x\ny</field></table></form>"
      "<page id=\"P\"><table id=\"1\"><field id=\"9\" state=\"Err\"/></table></page>"
      "<form id=\"ABCDEFGHIJKLMN\"><table id=\"1\"><field id=\"3\" state=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" "
      "user=\"abcdefgh\" date=\"2025-03-05 14:07:31 and a great deal more\"/></table></form></plan>"
      "<plan ver=\"a\"><form id=\"lower\"><table id=\"0\"><field id=\"1\" state=\"Err\"/></table></form></plan>"
      "<plan ver=\"A\"><form id=\"G\"><table id=\"x5\" inst=\" -3\" elem=\"+6z\"><field id=\"7\" inst=\"1e3\" "
      "state=\"\"/></table></form></plan></cli>");
  auto context = Open(1);
  // An arbitrary start value: the count belongs to the callback, and Record leaves it alone, so 42
  // must survive while the return value reports the seven tags.
  int count = 42;
  EXPECT_EQ(List(*context, nullptr, &count), 7);
  EXPECT_EQ(count, 42);
  // Long texts are cut to fit their arrays: 14 letters of form name become 9, 26 of state 15, 8 of
  // user 5, and the date keeps 27 characters. A missing state reads as Norm, but state=\"\" stays
  // empty. In the last row \"x5\" gives 0, \" -3\" gives -3, \"+6z\" gives 6 and \"1e3\" gives 1.
  const std::vector<Seen> expected = {
      {'A', "F100", "NeedsRev", "ab1", "2025-03-05 14:07:31", "note one", 3, 2, 6, 12, 4},
      {'A', "F100", "Norm", "ab1", "2025-03-05 14:07:31", "", 3, 2, 6, 13, 0},  // user and date carried over
      {'A', "F100", "Err", "ab1", "D2", "", 3, 2, 6, 14, 0},
      {'A', "F100", "Checked", "cd", "dd", "", 0, 0, 2, 1, 0},      // numbers reset per table
      {'A', "F100", "Suspect", "cd", "dd", "x\ny", 1, 0, 0, 2, 0},  // a form without id: the previous name
      {'A', "ABCDEFGHI", "ABCDEFGHIJKLMNO", "abcde", "2025-03-05 14:07:31 and a g", "", 1, 0, 0, 3, 0},
      {'A', "G", "", "abcde", "2025-03-05 14:07:31 and a g", "", 0, -3, 6, 7, 1},  // a second plan A, atoi numbers
  };
  EXPECT_EQ(g_seen, expected);
}

TEST_F(Listing, NothingIsListedWithoutThePlanOrWithoutATree) {
  // One plan has another letter and the other has no ver attribute, so neither answers to A.
  PutDocument(
      "<cli ver=\"2\" id=\"17\"><plan ver=\"B\"><form id=\"X\"><table id=\"0\"><field id=\"1\" "
      "state=\"Err\"/></table></form></plan><plan><form id=\"Y\"><table id=\"0\"><field id=\"1\"/>"
      "</table></form></plan></cli>");
  auto context = Open(1);
  int count = 0;
  EXPECT_EQ(List(*context, &rows_, &count), 0);
  // This context is initialised with a null document of size 0 and so has no tree to walk. The
  // final check on g_seen covers both calls.
  cTaxRev unloaded;
  unloaded.Initialise(kClient, kFamily, 2, kSelector, 0, nullptr, 0);
  EXPECT_EQ(List(unloaded, &rows_, &count), 0);
  EXPECT_TRUE(g_seen.empty());
}

TEST_F(Listing, TheCollectorSkipsBareNormTagsButNotNotesOrOtherStates) {
  PutDocument(
      "<cli ver=\"2\" id=\"17\"><plan ver=\"0\"><form id=\"F\"><table id=\"0\">"
      "<field id=\"1\" state=\"Norm\"/>"
      "<field id=\"2\" state=\"Norm\">kept</field>"
      "<field id=\"3\"/>"
      "<field id=\"4\" state=\"Err\" user=\"u\" date=\"d\"/>"
      "<field id=\"5\" state=\"norm\"/>"
      "<field id=\"6\" state=\"Checked\">n6</field>"
      "</table></form></plan></cli>");
  auto context = Open(0);
  // The result counts the tags visited, not the rows kept: six are visited, while fields 1 and 3
  // are dropped and count_ ends at 4.
  EXPECT_EQ(context->ListAllTags(&rows_, &count_, ReviewList_CollectTag), 6);
  ASSERT_EQ(count_, 4);
  EXPECT_EQ(ReviewList_GetCapacity(), 50);
  // Field 3 has no state and so counts as Norm, like field 1. Field 2 stays because of its note,
  // and field 5 because \"norm\" in lower case is not Norm.
  const int ids[] = {2, 4, 5, 6};
  // A null entry means the stored row has a null note: the collector does not keep the empty note
  // that the listing hands to its callback.
  const char* notes[] = {"kept", nullptr, nullptr, "n6"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows_[i].field_id, ids[i]);
    EXPECT_EQ(rows_[i].plan_letter, '0');
    EXPECT_STREQ(rows_[i].form_name, "F");
    if (notes[i] == nullptr) {
      EXPECT_EQ(rows_[i].note, nullptr);
    } else {
      ASSERT_NE(rows_[i].note, nullptr);
      EXPECT_EQ(*rows_[i].note, notes[i]);
    }
  }
  EXPECT_STREQ(rows_[1].state_name, "Err");
  EXPECT_STREQ(rows_[1].user_code, "u");
  EXPECT_STREQ(rows_[1].date, "d");
}

// 120 tags: the array grows three times, at the 1st, 51st and 101st record, to 150.
TEST_F(Listing, OneHundredAndTwentyTagsGrowTheArrayToOneHundredAndFifty) {
  std::string tables;
  for (int t = 0; t < 4; ++t) {
    tables += "<table id=\"" + std::to_string(t + 1) + "\" elem=\"6\">";
    for (int i = 1; i <= 30; ++i) {
      // Ids run from 1 to 120 across the tables while inst restarts at 1. With t = 1 and i = 5 the
      // id is 35: state Suspect, user u0, note n35. The even ids are Norm, and only their notes
      // keep them in the array.
      const int id = t * 30 + i;
      tables += "<field id=\"" + std::to_string(id) + "\" inst=\"" + std::to_string(i) + "\" state=\"" +
                (id % 2 ? "Suspect" : "Norm") + "\" user=\"u" + std::to_string(id % 7) +
                "\" date=\"2025-01-01 00:00:00\">n" + std::to_string(id) + "</field>";
    }
    tables += "</table>";
  }
  PutDocument("<cli ver=\"2\" id=\"17\"><plan ver=\"C\"><form id=\"F\">" + tables + "</form></plan></cli>");
  auto context = Open(4);
  // Static, so that the lambda below can use it without a capture and still convert to a plain
  // function pointer. It is cleared because it would keep its entries if the test ran again in the
  // same process.
  static std::vector<std::pair<int, int>> growths;  // (count after the record, new capacity)
  growths.clear();
  auto watch = [](TagInfo_t* record, TagInfo_t** array, int* count) {
    const int before = ReviewList_GetCapacity();
    const int result = ReviewList_CollectTag(record, array, count);
    // The count already includes the new record here: the 51st finds a capacity of 50, leaves 100
    // and is noted as {51, 100}.
    if (ReviewList_GetCapacity() != before) growths.emplace_back(*count, ReviewList_GetCapacity());
    return result;
  };
  EXPECT_EQ(context->ListAllTags(&rows_, &count_, watch), 120);
  // The loop below indexes 120 rows, so a wrong count must end the test here.
  ASSERT_EQ(count_, 120);
  const std::vector<std::pair<int, int>> expected = {{1, 50}, {51, 100}, {101, 150}};
  EXPECT_EQ(growths, expected);
  EXPECT_EQ(ReviewList_GetCapacity(), 150);
  for (int i = 0; i < 120; ++i) {
    SCOPED_TRACE(i);
    const int id = i + 1;
    EXPECT_EQ(rows_[i].field_id, id);
    EXPECT_EQ(rows_[i].table, i / 30 + 1);
    EXPECT_EQ(rows_[i].section_type, 6);
    EXPECT_EQ(rows_[i].line, i % 30 + 1);
    EXPECT_STREQ(rows_[i].state_name, id % 2 ? "Suspect" : "Norm");
    EXPECT_EQ(rows_[i].plan_letter, 'C');
    ASSERT_NE(rows_[i].note, nullptr);
    EXPECT_EQ(*rows_[i].note, ("n" + std::to_string(id)).c_str());
  }
  // The records are copies: the context can go, the rows stay.
  context.reset();
  EXPECT_EQ(*rows_[119].note, "n120");
}

}  // namespace
}  // namespace acceptance
