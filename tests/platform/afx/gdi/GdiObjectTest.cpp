// The framework's GDI object owners: deletion with the object, wrappers for what SelectObject
// hands back, bitmaps through the resource chain, image lists.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "win/FixedMetricsDC.h"
#include "zqwres/HostResources.h"

namespace {

TEST(GdiObjects, TheOwnerDeletesItsHandle) {
  // Declared outside the block so that the handle's value can still be queried after the pen's
  // destructor has run.
  HGDIOBJ handle = nullptr;
  {
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    handle = pen.m_hObject;
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_PEN));
  }
  // GetObjectType gives 0 for a handle that no longer names an object, which shows that the
  // destructor deleted the pen.
  EXPECT_EQ(GetObjectType(handle), 0u);
  CBrush brush;
  ASSERT_TRUE(brush.CreateSolidBrush(RGB(4, 5, 6)));
  // Refusing the second creation keeps the first brush's handle from being overwritten and lost.
  EXPECT_FALSE(brush.CreateSolidBrush(RGB(7, 8, 9))) << "one handle per object";
  // After Detach the caller owns the handle. The DeleteObject below both releases it and shows
  // that Detach left the brush alive.
  handle = brush.Detach();
  EXPECT_EQ(brush.m_hObject, nullptr);
  EXPECT_TRUE(DeleteObject(handle));
}

TEST(GdiObjects, SelectObjectReturnsTheObjectSelectedBefore) {
  CDC dc;
  dc.Attach(zqw::CreateFixedMetricsDC());
  CFont first, second;
  LOGFONTA lf{};
  lf.lfHeight = -12;
  first.CreateFontIndirect(&lf);
  second.CreateFontIndirect(&lf);
  // Nothing was selected in this DC before, so what comes back is its default font, which no CFont
  // in the program owns.
  CFont* original = dc.SelectObject(&first);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->m_hObject, GetStockObject(SYSTEM_FONT)) << "a temporary wrapping the stock font";
  EXPECT_EQ(dc.SelectObject(&second), &first) << "a permanent object is itself";
  // The original font goes back in before the temporary map is emptied, because that destroys the
  // wrapper `original` points to, and before the two fonts are destroyed.
  EXPECT_EQ(dc.SelectObject(original), &second);
  CGdiObject::DeleteTempMap();
  EXPECT_NE(GetObjectType(GetStockObject(SYSTEM_FONT)), 0u) << "temporaries never delete";
  EXPECT_EQ(dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr);
}

TEST(GdiObjects, DestroyingASelectedFontLeavesTheDCWorking) {
  CDC dc;
  dc.Attach(zqw::CreateFixedMetricsDC());
  CFont* original = nullptr;
  {
    // The font lives in an inner block, so its destructor runs while the DC still has it selected.
    CFont font;
    LOGFONTA lf{};
    lf.lfHeight = -20;
    font.CreateFontIndirect(&lf);
    original = dc.SelectObject(&font);
  }  // DeleteObject fails while it is selected; the font stays usable
  // Two characters at 8 pixels each: the DC still measures text after the CFont object has gone.
  EXPECT_EQ(dc.GetTextExtent("ab", 2).cx, 16);
  dc.SelectObject(original);
}

TEST(GdiObjects, FontsRememberTheirLogfont) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS, 0, PROOF_QUALITY,
                              FF_SWISS | VARIABLE_PITCH, "Arial"));
  LOGFONTA lf{};
  // A successful call returns the number of bytes written, hence the comparison with the
  // structure's size.
  ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(LOGFONTA)));
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  CFont points;
  ASSERT_TRUE(points.CreatePointFont(100, "Arial"));
  points.GetLogFont(&lf);
  // CreatePointFont counts in tenths of a point, so 100 is 10 points: 10 * 96 / 72 = 13.3, cut to
  // 13. The minus sign asks for character height rather than cell height.
  EXPECT_EQ(lf.lfHeight, -13) << "10 points at 96 dpi";
}

TEST(GdiObjects, BitmapsComeThroughTheResourceChain) {
  // LoadBitmap looks in the module set here, so this has to come before the first load.
  AfxSetResourceHandle(ZqwHostResources());
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(2001));
  BITMAP info{};
  ASSERT_TRUE(strip.GetBitmap(&info));
  EXPECT_EQ(info.bmHeight, 16);
  EXPECT_EQ(strip.GetBitmapDimension(), CSize(info.bmWidth, 16));
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(54321));
  CImageList list;
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR8 | ILC_MASK, 16, 0));
  // Add cuts the strip into images 16 pixels wide and returns the index of the first one, 0 in a
  // fresh list. White becomes the transparent part of each mask.
  EXPECT_EQ(list.Add(&strip, RGB(255, 255, 255)), 0);
  // The checks below use index 13, which needs at least 14 images.
  EXPECT_GE(list.GetImageCount(), 14);
  IMAGEINFO image{};
  ASSERT_TRUE(list.GetImageInfo(13, &image));
  EXPECT_EQ(CRect(image.rcImage).Width(), 16);
  CDC dc;
  dc.Attach(zqw::CreateFixedMetricsDC());
  EXPECT_TRUE(list.Draw(&dc, 13, CPoint(4, 4), ILD_TRANSPARENT));
  EXPECT_FALSE(list.Draw(&dc, 14 + 100, CPoint(4, 4), ILD_TRANSPARENT));
  EXPECT_FALSE(list.Draw(nullptr, 0, CPoint(4, 4), ILD_TRANSPARENT));
  CImageList empty;
  // Create was never called on this object, so there is nothing to add to.
  EXPECT_EQ(empty.Add(&strip, RGB(255, 255, 255)), -1) << "no list yet";
}

}  // namespace
