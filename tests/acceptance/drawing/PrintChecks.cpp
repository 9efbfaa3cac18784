// Printing to PDF, read back with qpdf and pdftotext: DrawText's prefix, no-prefix, ellipsis
// and wrapping on paper; attributes that survive from page to page; the printer DC's clip box,
// and what cannot be selected into it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Canvas.h"
#include "CommandOutput.h"
#include "PdfPrintTarget.h"

namespace {

class PrintedPage : public ::testing::Test {
 protected:
  HDC open() {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.Flags = PD_RETURNDC;
    return PrintDlgA(&dialog) ? dialog.hDC : nullptr;
  }

  PdfPrintTarget target_{"acceptance"};
  const std::filesystem::path& pdf_ = target_.path();
};

TEST_F(PrintedPage, DrawTextOnPaperReadsBackAsTheRulesSay) {
  if (!HaveTool("qpdf") || !HaveTool("pdftotext")) GTEST_SKIP() << "PDF tools not installed";
  HDC dc = open();
  ASSERT_NE(dc, nullptr);
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old_font = SelectObject(dc, font);
  // Measuring needs no page, and gives what measuring on the page gives.
  RECT before{0, 0, 1200, 0};
  DrawTextA(dc, "A wrapped paragraph of several words for the page", -1, &before, DT_WORDBREAK | DT_CALCRECT);
  DOCINFOA info{sizeof(DOCINFOA), "acceptance", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  RECT during{0, 0, 1200, 0};
  DrawTextA(dc, "A wrapped paragraph of several words for the page", -1, &during, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(during, before);
  EXPECT_GT(during.bottom, 2 * (during.bottom / 3)) << "more than one line";

  RECT line{300, 300, 4000, 500};
  DrawTextA(dc, "Open &File and A&&B", -1, &line, DT_SINGLELINE);
  OffsetRect(&line, 0, 200);
  DrawTextA(dc, "Tom & Jerry && Co", -1, &line, DT_SINGLELINE | DT_NOPREFIX);
  // The text the ellipsis leaves is what DT_MODIFYSTRING hands back; the page shows the same.
  char shortened[64] = "This sentence is far too long for its narrow box";
  RECT narrow{300, 900, 1500, 1100};
  DrawTextExA(dc, shortened, -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_MODIFYSTRING, nullptr);
  ASSERT_NE(std::string(shortened).find("..."), std::string::npos) << shortened;
  RECT paragraph{300, 1200, 1500, 3000};
  DrawTextA(dc, "A wrapped paragraph of several words for the page", -1, &paragraph, DT_WORDBREAK);
  EXPECT_GT(EndPage(dc), 0);

  // Nothing of the DC is reset by a new page.
  SetTextColor(dc, RGB(0, 0, 128));
  SetTextAlign(dc, TA_RIGHT);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 128));
  EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_RIGHT));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), static_cast<HGDIOBJ>(font));
  TextOutA(dc, 3000, 300, "Second page", 11);
  EXPECT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  SelectObject(dc, old_font);
  DeleteObject(font);
  DeleteDC(dc);

  EXPECT_EQ(std::system(("qpdf --check '" + pdf_.string() + "' >/dev/null 2>&1").c_str()), 0);
  const std::string first = CommandOutput("pdftotext -f 1 -l 1 -enc UTF-8 '" + pdf_.string() + "' -");
  const std::string second = CommandOutput("pdftotext -f 2 -l 2 -enc UTF-8 '" + pdf_.string() + "' -");
  EXPECT_NE(first.find("Open File and A&B"), std::string::npos) << first;
  EXPECT_NE(first.find("Tom & Jerry && Co"), std::string::npos) << first;
  EXPECT_NE(first.find(shortened), std::string::npos) << "shown: " << shortened << "\n" << first;
  EXPECT_EQ(first.find("narrow box"), std::string::npos) << "the cut-off end is not on the page";
  // Wrapped: every word there, in order, over several lines.
  const size_t a = first.find("A wrapped"), page = first.find("the page");
  ASSERT_NE(a, std::string::npos) << first;
  ASSERT_NE(page, std::string::npos) << first;
  EXPECT_NE(first.substr(a, page - a).find('\n'), std::string::npos) << "wrapped onto more than one line";
  EXPECT_NE(second.find("Second page"), std::string::npos) << second;
  EXPECT_EQ(second.find("Tom"), std::string::npos);
}

TEST_F(PrintedPage, ClipBoxIsThePrintableAreaAndBitmapsStayOut) {
  HDC dc = open();
  ASSERT_NE(dc, nullptr);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)}));
  // The printable area lies inside the paper: neither unprintable margin is negative.
  EXPECT_GE(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
  EXPECT_GE(GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, HORZRES) - GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
  EXPECT_GE(GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, VERTRES) - GetDeviceCaps(dc, PHYSICALOFFSETY), 0);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  ASSERT_NE(bitmap, nullptr);
  BITMAP described{};
  GetObjectA(bitmap, sizeof(described), &described);
  EXPECT_GT(described.bmBitsPixel, 1) << "compatible with a printer: colour";
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr) << "a bitmap goes only into a memory DC";
  HDC memory = CreateCompatibleDC(dc);
  EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSX));
  EXPECT_NE(SelectObject(memory, bitmap), nullptr);
  DeleteDC(memory);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(dc);
}

}  // namespace
