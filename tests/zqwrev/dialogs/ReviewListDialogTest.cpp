// The review list dialog played headless as a person would use it: Enter, a press and a double
// click on a row, the remove-all button with and without right 1024, the close box, dragging
// the dialog by its background, and its look in high-contrast mode.
#include <optional>

#include "PngPixels.h"
#include "ReviewListFixture.h"

namespace reviewlisttest {
namespace {

class ReviewListDialog : public ReviewListTest {
 protected:
  void SetUp() override {
    ReviewListTest::SetUp();
    WriteForms({{"F10", "Return", ""}, {"T1", "Summary", ""}}, "*T1 T1 *F10F10");
    AddUser("ann", "Ann", 1024);
    AddUser("bob", "Bob", 0);
    Start();
    // In the list's order: T1 field 7, then F10 table instance 2, field 3, line 4.
    StoreDocument(DocumentOf({{"F10", 2, 3, 4, "Suspect"}, {"T1", 0, 7, 0, "Err"}}));
    context_ = Load(0);
  }

  std::unique_ptr<cTaxRev> context_;
  ScopedEnv user_{"ZQW_USER", "ann"};
};

// The first row's middle: rows are at least two lines high.
constexpr const char* kPressFirstRow = "click 2088@60,12\n";
constexpr const char* kPressSecondRow = "click 2088@60,70\n";

TEST_F(ReviewListDialog, EnterWithoutARowGoesNowhereAndLeavesTheChoiceEmpty) {
  ProbedReviewList list;
  EXPECT_EQ(Run(list, context_.get(), "key enter\n"), IDOK);
  EXPECT_TRUE(Reports().empty()) << Reports().front();
  EXPECT_TRUE(list.go_to_visible_at_start);
  EXPECT_FALSE(list.go_to_enabled_at_start);
  EXPECT_STREQ(list.GetCurrentForm(), "");
  for (int value : {list.GetCurrentTable(), list.GetCurrentTableInst(), list.GetCurrentSectionType(),
                    list.GetCurrentField(), list.GetCurrentLine(), list.GetCurrentSectInstance()})
    EXPECT_EQ(value, 0);
}

TEST_F(ReviewListDialog, APressOnARowEnablesGoToAndEnterChoosesThatRow) {
  ProbedReviewList list;
  EXPECT_EQ(Run(list, context_.get(), std::string(kPressSecondRow) + "key enter\n"), IDOK);
  EXPECT_TRUE(Reports().empty()) << Reports().front();
  // The press is heard before the selection changes: go-to follows at the change.
  ASSERT_EQ(list.notified.size(), 2u);
  EXPECT_EQ(list.notified[0].code, MARKUPLIST_LBUTTONDOWN);
  EXPECT_FALSE(list.notified[0].go_to_enabled);
  EXPECT_EQ(list.notified[1].code, MARKUPLIST_SELECTIONCHANGED);
  EXPECT_TRUE(list.notified[1].go_to_enabled);

  EXPECT_STREQ(list.GetCurrentForm(), "F10");
  EXPECT_EQ(list.GetCurrentTable(), 1);
  EXPECT_EQ(list.GetCurrentTableInst(), 2);
  EXPECT_EQ(list.GetCurrentSectionType(), 6);
  EXPECT_EQ(list.GetCurrentField(), 3);
  EXPECT_EQ(list.GetCurrentLine(), 4);
  EXPECT_EQ(list.GetCurrentSectInstance(), 4);
}

TEST_F(ReviewListDialog, ADoubleClickGoesToTheRowAndTheGoToButtonToo) {
  {
    ProbedReviewList list;
    EXPECT_EQ(Run(list, context_.get(), "dblclick 2088@60,12\n"), IDOK);
    EXPECT_STREQ(list.GetCurrentForm(), "T1");
    EXPECT_EQ(list.GetCurrentField(), 7);
  }
  ProbedReviewList list;
  EXPECT_EQ(Run(list, context_.get(), std::string(kPressFirstRow) + "click 1\n"), IDOK);
  EXPECT_EQ(list.GetCurrentField(), 7);
}

TEST_F(ReviewListDialog, WithoutGoToTheButtonIsHiddenAndEnterOrADoubleClickLeaveItOpen) {
  ProbedReviewList list;
  list.DisableGoTo();
  EXPECT_EQ(Run(list, context_.get(), std::string(kPressFirstRow) + "key enter\ndblclick 2088@60,12\nkey enter\n"),
            IDCANCEL);
  EXPECT_FALSE(list.go_to_visible_at_start);
  for (const auto& n : list.notified) EXPECT_FALSE(n.go_to_enabled) << "code " << n.code;
  // Every step was played and the list was still open when the script ran out.
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("input ran out"), std::string::npos) << reports[0];
  EXPECT_STREQ(list.GetCurrentForm(), "");
}

TEST_F(ReviewListDialog, RemoveAllNeedsRight1024AndOnlyEndsTheList) {
  const std::string stored = Stored();
  {
    ScopedEnv bob("ZQW_USER", "bob");
    ProbedReviewList list;
    EXPECT_EQ(Run(list, context_.get(), "click 2716\n"), IDCANCEL);
    EXPECT_FALSE(list.remove_all_enabled_at_start);
  }
  ProbedReviewList list;
  EXPECT_EQ(Run(list, context_.get(), "click 2716\n"), kReviewListRemoveAll);
  EXPECT_TRUE(list.remove_all_enabled_at_start);
  EXPECT_EQ(Stored(), stored);  // the caller removes the tags, not the list
  EXPECT_TRUE(AuditEvents().empty());
}

TEST_F(ReviewListDialog, TheCloseBoxTheCloseButtonAndEscapeEndWithTwo) {
  for (const char* step : {"click close\n", "click 2\n", "key esc\n"}) {
    SCOPED_TRACE(step);
    ProbedReviewList list;
    EXPECT_EQ(Run(list, context_.get(), step), IDCANCEL);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
  }
}

TEST_F(ReviewListDialog, DraggingAFreeSpotMovesTheDialogAndAPressOnAControlDoesNot) {
  {
    ProbedReviewList list;
    Run(list, context_.get(), "drag 4,150 54,190\nclick 2\n");
    EXPECT_EQ(list.window_at_end.left - list.window_at_start.left, 50);
    EXPECT_EQ(list.window_at_end.top - list.window_at_start.top, 40);
    EXPECT_EQ(list.window_at_end.Width(), list.window_at_start.Width());
  }
  ProbedReviewList list;
  Run(list, context_.get(), "drag 2088@60,12 2088@110,52\nclick 2\n");
  EXPECT_EQ(list.window_at_end.TopLeft(), list.window_at_start.TopLeft());
}

// The colour of the capture's pixel at a point of the dialog's client area.
COLORREF ColourAt(const Pixels& capture, POINT window_point) {
  const std::uint32_t pixel = capture.at(window_point.x, window_point.y);
  return RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
}

TEST_F(ReviewListDialog, InHighContrastTheButtonsKeepSystemColoursAndTheBackgroundStaysYellow) {
  const COLORREF yellow = RGB(255, 255, 215);
  for (const char* high_contrast : {"0", "1"}) {
    SCOPED_TRACE(high_contrast);
    ScopedEnv mode("ZQW_HIGH_CONTRAST", high_contrast);
    const std::string png = home_.file(std::string("contrast-") + high_contrast + ".png");
    ProbedReviewList list;
    Run(list, context_.get(), "capture \"" + png + "\"\n");
    const std::optional<Pixels> capture = ReadPng(png);
    ASSERT_TRUE(capture.has_value());
    EXPECT_EQ(ColourAt(*capture, list.free_spot_in_image), yellow);
    const COLORREF button = ColourAt(*capture, list.close_corner_in_image);
    if (*high_contrast == '1') EXPECT_NE(button, yellow);
    else EXPECT_EQ(button, yellow);
  }
}

}  // namespace
}  // namespace reviewlisttest
