// CDC over the drawing layer: ownership of its handle, the documented side effect of
// FillSolidRect, selection wrappers, printing members.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <filesystem>

#include "PdfPrintTarget.h"
#include "win/FixedMetricsDC.h"

namespace {

TEST(CDCOwnership, ACDCDeletesTheHandleItHoldsAndDetachGivesItUp) {
  HDC kept = nullptr;
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    kept = dc.GetSafeHdc();
    // The resolution doubles as a sign of life: 96 for a live memory DC, 0 once the handle is
    // deleted.
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  }
  EXPECT_EQ(GetDeviceCaps(kept, LOGPIXELSX), 0) << "deleted with the CDC";
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    kept = dc.Detach();
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
  }
  EXPECT_EQ(GetDeviceCaps(kept, LOGPIXELSX), 96) << "detached, so still alive";
  // Takes over the detached handle and so deletes it at the end of the test. The second Attach is
  // refused, since it would replace a handle already owned.
  CDC again;
  EXPECT_TRUE(again.Attach(kept));
  EXPECT_FALSE(again.Attach(kept)) << "already holds one";
  // For an attached handle FromHandle finds the owning CDC itself, not a temporary.
  EXPECT_EQ(CDC::FromHandle(kept), &again);
}

TEST(CDCOwnership, FromHandleGivesATemporaryThatNeverDeletes) {
  HDC raw = CreateCompatibleDC(nullptr);
  CDC* temporary = CDC::FromHandle(raw);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->GetSafeHdc(), raw);
  EXPECT_EQ(CDC::FromHandle(raw), temporary);
  // Frees the temporary wrappers but not their handles. The pointer from above must not be used
  // after this, and raw still has to be deleted by hand.
  CDC::DeleteTempMap();
  EXPECT_EQ(GetDeviceCaps(raw, LOGPIXELSX), 96);
  EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
  DeleteDC(raw);
}

TEST(CDCDrawing, FillSolidRectLeavesTheBackgroundColourSet) {
  CDC dc;
  dc.Attach(zqw::CreateFixedMetricsDC());
  dc.SetBkColor(RGB(1, 2, 3));
  dc.FillSolidRect(CRect(10, 10, 20, 20), RGB(255, 255, 215));
  EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 215)) << "documented side effect";
  // The right and bottom edges are not filled: 10 to 20 colours pixels 10 to 19, and 20 stays
  // white.
  EXPECT_EQ(dc.GetPixel(19, 19), RGB(255, 255, 215));
  EXPECT_EQ(dc.GetPixel(20, 19), RGB(255, 255, 255));
  // Later opaque text gets that colour behind it.
  dc.TextOut(50, 50, CString("x"));
  const auto records = zqw::DrawRecords(dc);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().back_colour, RGB(255, 255, 215));
  // This overload takes a width and height, so x runs from 30 to 34.
  dc.FillSolidRect(30, 30, 5, 5, RGB(0, 0, 128));
  EXPECT_EQ(dc.GetPixel(34, 34), RGB(0, 0, 128));
  EXPECT_EQ(dc.GetPixel(35, 34), RGB(255, 255, 255));
}

TEST(CDCDrawing, TextMembersMeasureAndDraw) {
  CDC dc;
  dc.Attach(zqw::CreateFixedMetricsDC());
  // Each character is 8 wide and 16 high here: 3 * 8 = 24.
  EXPECT_EQ(dc.GetTextExtent(CString("abc")), CSize(24, 16));
  CRect rect(0, 0, 100, 0);
  EXPECT_EQ(dc.DrawText(CString("a b c"), &rect, DT_CALCRECT | DT_SINGLELINE), 16);
  // DT_CALCRECT draws nothing and shrinks the rectangle from 100 to the text, 5 * 8 = 40.
  EXPECT_EQ(rect.Width(), 40);
  TEXTMETRICA tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 16);
  CString face;
  dc.GetTextFace(face);
  EXPECT_EQ(face, "Fixed");
  const CPoint old = dc.MoveTo(5, 6);
  EXPECT_EQ(old, CPoint(0, 0));
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 6));
}

TEST(CDCPrinting, AttachingThePrintDialogsDCHandsItOver) {
  const PdfPrintTarget target("afx");
  const std::filesystem::path& pdf = target.path();
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  // Asks PrintDlg for a printer DC, which then belongs to the caller. Attaching it passes that
  // duty to the CDC, so no DeleteDC follows.
  dialog.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&dialog));
  HDC printer = dialog.hDC;
  {
    CDC dc;
    ASSERT_TRUE(dc.Attach(printer));
    EXPECT_GT(dc.StartDoc("afx test"), 0);
    EXPECT_GT(dc.StartPage(), 0);
    EXPECT_TRUE(dc.TextOut(0, 0, CString("printed")));
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
  }
  EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSX), 0) << "the CDC deleted the printer DC";
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

}  // namespace
