// The builder's forms files as the module reads them: the sample's titles in both languages,
// from title records and from description records, and its sort list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TempHome.h"
#include "dialogs/SortList.h"
#include "dialogs/TaxForms.h"
#include "host/zqwUtil.h"
#include "zqwutil/FormsFileBuilder.h"

namespace {

// Takes the builder's sample description through a full round trip: it is parsed, written as a
// forms file under a temporary home, opened with the reader and queried. Expected values are
// spelled out in the tests, so a disagreement between writer and reader shows up as a wrong title
// or sort list. Each test gets its own file and reader.
class BuiltSample : public ::testing::Test {
 protected:
  void SetUp() override {
    ZqwSetTraceFile(nullptr);
    std::filesystem::create_directories(home_.path() / "support");
    zqwutil::FormsDescription description;
    ASSERT_TRUE(zqwutil::ParseFormsDescription(zqwutil::SampleFormsDescription(), description).ok());
    ASSERT_TRUE(zqwutil::WriteFormsFile(home_.file("support/ZQ2WFO25"), description).ok());
    // Program 2 and year 2025 must match the name written just above, where they appear as the 2
    // and the final 25.
    ASSERT_NE(forms_.Open(2, 2025), 0);
  }
  void TearDown() override {
    // The sort list is held outside the fixture, so it would otherwise outlive the test.
    ReleaseSortList();
    ZqwSetTraceFile(stdout);
  }
  // The title key exactly as the review list forms it.
  std::string Title(const char* form_name, char language) {
    // At most three characters of the code are used: "F20A" with 'E' gives "F20E", and "T1" gives
    // the three-character key "T1E".
    char key[8] = {};
    std::snprintf(key, sizeof key, "%.3s%c", form_name, language);
    return forms_.GetFormTitle(key);
  }
  TempHome home_;
  CTaxForms forms_;
};

TEST_F(BuiltSample, GivesTitlesInBothLanguages) {
  EXPECT_EQ(Title("F10", 'E'), "Individual income tax return");
  // The literal is split because a hex escape takes every hex digit that follows, and the 'c'
  // would become part of it.
  EXPECT_EQ(Title("F10", 'F'),
            "D\xE9"
            "claration de revenus");
  EXPECT_EQ(Title("F20A", 'E'), "Schedule of investment income");  // only three characters count
  EXPECT_EQ(Title("TP1", 'F'),
            "D\xE9"
            "claration provinciale");
}

TEST_F(BuiltSample, TwoCharacterFormCodesHaveTheirTitles) {
  EXPECT_EQ(Title("T1", 'E'), "Summary of the return");
  EXPECT_EQ(Title("T1", 'F'),
            "Sommaire de la d\xE9"
            "claration");
  EXPECT_EQ(Title("T4", 'F'),
            "\xC9"
            "tat de la r\xE9mun\xE9ration pay\xE9"
            "e");
}

TEST_F(BuiltSample, TitlesFromTheDescriptionRecord) {
  EXPECT_EQ(Title("F30", 'E'), "Employment expenses");
  EXPECT_EQ(Title("F30", 'F'), "D\xE9penses d'emploi");
}

TEST_F(BuiltSample, UnknownFormsHaveNoTitle) {
  EXPECT_EQ(Title("X99", 'E'), "");
  EXPECT_EQ(Title("F10", 'D'), "");
}

TEST_F(BuiltSample, HoldsTheSortListOfTheDescription) {
  ASSERT_TRUE(LoadSortList(&forms_));
  // Each entry is seven characters, an asterisk and two codes of three, with short codes padded by
  // a space: "*T1 T1 ". The list ends with an entry of question marks.
  EXPECT_STREQ(HeldSortList(), "*T1 T1 *F10F10*F20F10*F21F10*F30F10*T4 T4 *TP1TP1*??????");
}

}  // namespace
