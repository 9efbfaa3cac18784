// The review list's rows as the report and the host read them after a modal run: their order
// by the forms file's sort list, titles in the report language, user names from the security
// file, the markup and image of each row, and the accessors' answers outside the rows.
#include "ReviewListFixture.h"

#include "queries/ReviewListCollect.h"

namespace reviewlisttest {
namespace {

// Every test opens the list and lets its script run out: the list then ends as by Escape.
constexpr const char* kNoInput = "";

std::vector<std::string> TitlesInOrder(ProbedReviewList& list) {
  std::vector<std::string> titles;
  for (int i = 0; i < list.GetRowCount(); ++i) titles.emplace_back(list.GetPrintFormName(i));
  return titles;
}

TEST_F(ReviewListTest, RowsFollowTheSortListsGroupsThenTheFormsOwnPlace) {
  const struct {
    const char* what;
    std::string sort_list;
    std::vector<std::string> forms;     // in document order
    std::vector<std::string> expected;  // form names, in the list's order
  } cases[] = {
      {"three forms, two groups", "*AAAAAA*BBBAAA*CCCCCC", {"CCC", "BBB", "AAA"}, {"AAA", "BBB", "CCC"}},
      {"a form takes its group's place", "*AAACCC*BBBBBB*CCCCCC", {"CCC", "AAA", "BBB"}, {"BBB", "AAA", "CCC"}},
      {"unlisted forms stand where *??? stands",
       "*T1 T1 *F10F10*??????*T4 T4 ",
       {"X99", "T4", "F10", "T1"},
       {"T1", "F10", "X99", "T4"}},
      {"without *???, unlisted forms come first", "*F10F10*T1 T1 ", {"T1", "F10", "X99"}, {"X99", "F10", "T1"}},
      {"the first letter is taken in upper case", "*F10F10*G10G10", {"g10", "F10"}, {"F10", "g10"}},
      {"later letters keep their case", "*FA0FA0*Fa0Fa0", {"Fa0", "FA0"}, {"FA0", "Fa0"}},
      {"a two-letter form finds its entry", "*T1 T1 *T10T10*F10F10", {"F10", "T10", "T1"}, {"T1", "T10", "F10"}},
      {"a two-letter form finds the first entry its code begins",
       "*T10T10*F10F10*T1 T1 ",
       {"F10", "T1", "T10"},
       {"T1", "T10", "F10"}},
      {"an entry cut short keeps its own place", "*F10F10*G1", {"G1", "F10"}, {"F10", "G1"}},
      {"only three characters count", "*F10F10*F20F20", {"F20", "F105", "F10"}, {"F105", "F10", "F20"}},
  };
  long client = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++client;
    std::vector<Form> forms;
    std::vector<Tag> tags;
    for (const std::string& name : c.forms) {
      forms.push_back({name, "Title " + name, ""});
      Tag tag;
      tag.form = name;
      // Rows of one form in one place are ordered by field: keep the forms apart by it too,
      // so that forms sharing a place come out in document order.
      tag.field = static_cast<int>(tags.size()) + 1;
      tags.push_back(tag);
    }
    WriteForms(forms, c.sort_list);
    if (client == 101) Start();
    StoreDocument(DocumentOf(tags), client);
    auto context = Load(0, "ann", client);
    ProbedReviewList list;
    EXPECT_EQ(Run(list, context.get(), kNoInput), IDCANCEL);
    std::vector<std::string> expected;
    for (const std::string& name : c.expected) expected.push_back("Title " + name);
    // "F105" and "F10" share their first three characters, so they share a title record.
    if (c.sort_list == "*F10F10*F20F20") expected = {"Title F105", "Title F105", "Title F20"};
    EXPECT_EQ(TitlesInOrder(list), expected);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetRowCount(); ++i) names.emplace_back(list.Row(i).form_name);
    EXPECT_EQ(names, c.expected);
  }
}

TEST_F(ReviewListTest, RowsOfOneFormAreOrderedByTableInstanceFieldAndLine) {
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  Start();
  StoreDocument(DocumentOf({{"F10", 1, 1, 0}, {"F10", 0, 5, 0}, {"F10", 0, 3, 2}, {"F10", 0, 3, 1}}));
  auto context = Load(0);
  ProbedReviewList list;
  Run(list, context.get(), kNoInput);
  ASSERT_EQ(list.GetRowCount(), 4);
  const int expected[][3] = {{0, 3, 1}, {0, 3, 2}, {0, 5, 0}, {1, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.Row(i).table_instance, expected[i][0]);
    EXPECT_EQ(list.GetPrintFieldID(i), expected[i][1]);
    EXPECT_EQ(list.Row(i).line, expected[i][2]);
  }
}

TEST_F(ReviewListTest, WithoutAFormsFileRowsKeepTheirListingOrderAndHaveNoTitles) {
  Start();
  StoreDocument(DocumentOf({{"T1"}, {"F10"}, {"A00"}}));
  auto context = Load(0);
  ProbedReviewList list;
  EXPECT_EQ(Run(list, context.get(), kNoInput), IDCANCEL);
  ASSERT_EQ(list.GetRowCount(), 3);
  EXPECT_STREQ(list.Row(0).form_name, "T1");
  EXPECT_STREQ(list.Row(2).form_name, "A00");
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(list.GetPrintFormName(i), "");
  EXPECT_NE(ErrorLog().find("Could not read sort list"), std::string::npos);
  EXPECT_EQ(list.ItemCount(), 3);  // the list still opens with every row
}

TEST_F(ReviewListTest, TitlesAreThoseOfTheReportLanguage) {
  for (char language : {'E', 'F'}) {
    SCOPED_TRACE(language);
    WriteForms({{"F10", "Income tax return",
                 "D\xE9"
                 "claration de revenus"},
                {"T1", "Summary", "Sommaire"}},
               "*T1 T1 *F10F10");
    Start(language);
    StoreDocument(DocumentOf({{"F10"}, {"T1"}, {"Z77"}}));
    auto context = Load(0);
    ProbedReviewList list;
    Run(list, context.get(), kNoInput);
    const std::vector<std::string> expected = language == 'E'
                                                  ? std::vector<std::string>{"Summary", "Income tax return", ""}
                                                  : std::vector<std::string>{"Sommaire",
                                                                             "D\xE9"
                                                                             "claration de revenus",
                                                                             ""};
    std::vector<std::string> titles = TitlesInOrder(list);
    // Z77 is not in the sort list (which has no *???), so it comes first.
    std::rotate(titles.begin(), titles.begin() + 1, titles.end());
    EXPECT_EQ(titles, expected);
  }
}

TEST_F(ReviewListTest, UserNamesComeFromTheSecurityFile) {
  AddUser("ann", "Ann Reviewer");
  AddUser("long", std::string(120, 'n'));
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  Start();
  // A field without a user keeps the previous field's user, so the one without comes first.
  StoreDocument(DocumentOf({{"F10", 0, 1, 0, "Err", ""},
                            {"F10", 0, 2, 0, "Err", "ann"},
                            {"F10", 0, 3, 0, "Err", "zed"},
                            {"F10", 0, 4, 0, "Err", "long"}}));
  auto context = Load(0);
  ProbedReviewList list;
  Run(list, context.get(), kNoInput);
  ASSERT_EQ(list.ItemCount(), 4);

  EXPECT_STREQ(list.GetPrintUserID(0), "");
  EXPECT_EQ(list.ItemText(0).find("(</font>"), std::string::npos);
  EXPECT_EQ(list.ItemText(0).find("#b0b0b0"), std::string::npos);

  EXPECT_STREQ(list.GetPrintUserName(1), "Ann Reviewer");
  EXPECT_NE(list.ItemText(1).find("<font color='#a0a0a0'>Ann Reviewer</font> <font color='#b0b0b0'>(ann)</font> "),
            std::string::npos);

  // Not in the security file: no name, the code in brackets all the same.
  EXPECT_STREQ(list.GetPrintUserName(2), "");
  EXPECT_NE(list.ItemText(2).find("</b></font><br><font color='#b0b0b0'>(zed)</font> "), std::string::npos);

  // A name too long for the row is shown but not kept for the report.
  EXPECT_NE(list.ItemText(3).find(std::string(120, 'n')), std::string::npos);
  EXPECT_STREQ(list.GetPrintUserName(3), "");
}

TEST_F(ReviewListTest, EachRowIsMarkedUpAndShowsTheImageOfItsState) {
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  AddUser("ann", "Ann");
  Start();
  StoreDocument(DocumentOf({{"F10", 0, 1, 0, "NeedsRev"},
                            {"F10", 0, 2, 0, "Suspect"},
                            {"F10", 0, 3, 0, "Err"},
                            {"F10", 0, 4, 0, "Checked"},
                            {"F10", 0, 5, 0, "CheckedX2"},
                            {"F10", 0, 6, 0, "Norm", "ann", "kept"},
                            {"F10", 0, 7, 0, "Norm", "ann", ""},
                            {"F10", 0, 8, 0, "Unheard", "ann", ""},
                            {"F10", 0, 9, 0, "Unheard", "ann", "with a note"}}));
  auto context = Load(0);
  ProbedReviewList list;
  Run(list, context.get(), kNoInput);
  // The Norm field without a note is not listed; the unknown state without one is.
  ASSERT_EQ(list.ItemCount(), 8);
  const int images[] = {1, 1, 2, 3, 4, 13, 0, 13};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list.ItemImage(i), images[i]) << "row " << i;
  EXPECT_EQ(list.ItemText(0),
            "<font color='#0000bb'><b>Return </b>field <b>1</b></font><br>"
            "<font color='#a0a0a0'>Ann</font> <font color='#b0b0b0'>(ann)</font> "
            "<font color='#a0a0a0'>2026-01-02 03:04:05</font>"
            "<br><font color='#101010'>a note</font>");
  EXPECT_EQ(list.ItemText(6).find("#101010"), std::string::npos);  // no note line
}

TEST_F(ReviewListTest, NotesLoseTrailingBreaksAndBlanksAndShowTheirOtherBreaksAsBr) {
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  Start();
  const std::string note = "First line&#13;&#10;second &lt;b&gt;line&lt;/b&gt; &#13;&#10; &#13;&#13;&#10;  ";
  StoreDocument(DocumentOf({{"F10", 0, 1, 0, "Err", "ann", note}}));
  auto context = Load(0);
  ProbedReviewList list;
  Run(list, context.get(), kNoInput);
  ASSERT_EQ(list.ItemCount(), 1);
  const std::string text = list.ItemText(0);
  EXPECT_EQ(text.substr(text.find("<br><font color='#101010'>")),
            "<br><font color='#101010'>First line<br>\nsecond <b>line</b></font>");
  // The report gets the note as it is stored.
  ASSERT_NE(list.GetPrintNotes(0), nullptr);
  EXPECT_STREQ(list.GetPrintNotes(0)->GetString(), "First line\r\nsecond <b>line</b> \r\n \r\r\n  ");
}

TEST_F(ReviewListTest, AccessorsAnswerForEveryRowAndGiveTheirEmptyValuesOutside) {
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  AddUser("ann", "Ann");
  Start();
  StoreDocument(DocumentOf({{"F10", 0, 1, 0, "Err"}, {"F10", 0, 2, 0, "Suspect", "ann", ""}}));
  auto context = Load(0);
  ProbedReviewList list;
  Run(list, context.get(), kNoInput);
  ASSERT_EQ(list.GetRowCount(), 2);

  EXPECT_EQ(list.GetPrintState(0), Err);
  EXPECT_STREQ(list.GetPrintStateDesc(0), "Error");
  EXPECT_EQ(list.GetPrintState(1), Suspect);
  const char* description = list.GetPrintStateDesc(1);
  EXPECT_STREQ(description, "Suspect");
  EXPECT_STREQ(list.GetPrintFormName(0), "Return");
  EXPECT_STREQ(list.GetPrintUserID(0), "ann");
  EXPECT_STREQ(list.GetPrintUserName(0), "Ann");
  EXPECT_STREQ(list.GetPrintDate(0), "2026-01-02 03:04:05");
  ASSERT_NE(list.GetPrintNotes(0), nullptr);
  EXPECT_STREQ(list.GetPrintNotes(0)->GetString(), "a note");
  EXPECT_EQ(list.GetPrintNotes(1), nullptr);

  for (int outside : {-1, 2}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(list.GetPrintFormName(outside), nullptr);
    EXPECT_EQ(list.GetPrintFieldID(outside), 0);
    EXPECT_EQ(list.GetPrintState(outside), Norm);
    EXPECT_STREQ(list.GetPrintStateDesc(outside), "");
    EXPECT_EQ(list.GetPrintUserID(outside), nullptr);
    EXPECT_EQ(list.GetPrintUserName(outside), nullptr);
    EXPECT_EQ(list.GetPrintDate(outside), nullptr);
    EXPECT_EQ(list.GetPrintNotes(outside), nullptr);
  }
  // Before any OK the chosen tag is empty.
  EXPECT_STREQ(list.GetCurrentForm(), "");
  EXPECT_EQ(list.GetCurrentField(), 0);
}

TEST_F(ReviewListTest, StateDescriptionsAreTheHostsStringsForEveryStoredName) {
  const std::pair<const char*, const char*> names[] = {
      {"Norm", "Normal"},     {"NeedsRev", "Needs review"},   {"Suspect", "Suspect"}, {"Err", "Error"},
      {"Checked", "Checked"}, {"CheckedX2", "Checked twice"}, {"err", "Normal"},      {"Errr", "Normal"}};
  std::vector<Tag> tags;
  for (const auto& [name, description] : names) tags.push_back({"F10", 0, static_cast<int>(tags.size()) + 1, 0, name});
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  Start();
  StoreDocument(DocumentOf(tags));
  auto context = Load(0);
  ProbedReviewList list;
  Run(list, context.get(), kNoInput);
  ASSERT_EQ(list.GetRowCount(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(names[i].first);
    EXPECT_STREQ(list.GetPrintStateDesc(i), names[i].second);
    EXPECT_EQ(list.GetPrintState(i), FieldReviewStateFromName(names[i].first));
  }
}

TEST_F(ReviewListTest, AContextWithoutTagsOpensAnEmptyListAndTheRowsGoWithTheDialog) {
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  Start();
  auto empty = Load(0);
  {
    ProbedReviewList list;
    EXPECT_EQ(Run(list, empty.get(), kNoInput), IDCANCEL);
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.ItemCount(), 0);
  }
  std::vector<Tag> tags(120, Tag{"F10"});
  for (size_t i = 0; i < tags.size(); ++i) tags[i].field = static_cast<int>(i);
  StoreDocument(DocumentOf(tags));
  auto full = Load(0);
  {
    ProbedReviewList list;
    Run(list, full.get(), kNoInput);
    EXPECT_EQ(list.GetRowCount(), 120);
    EXPECT_EQ(ReviewList_GetCapacity(), 150);
  }
  EXPECT_EQ(ReviewList_GetCapacity(), 0);
}

TEST_F(ReviewListTest, ListsOnlyTheContextsPlan) {
  WriteForms({{"F10", "Return", ""}}, "*F10F10");
  Start();
  StoreDocument(DocumentOf({{"F10", 0, 1}}, "A"));
  auto plan_a = Load(1);
  auto plan_0 = Load(0);
  ProbedReviewList list_a, list_0;
  Run(list_a, plan_a.get(), kNoInput);
  Run(list_0, plan_0.get(), kNoInput);
  EXPECT_EQ(list_a.GetRowCount(), 1);
  EXPECT_EQ(list_a.Row(0).plan_letter, 'A');
  EXPECT_EQ(list_0.GetRowCount(), 0);
}

}  // namespace
}  // namespace reviewlisttest
