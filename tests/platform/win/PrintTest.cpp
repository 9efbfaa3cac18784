// Printing to PDF through the print dialog's stand-in: the dialog's answers, the printer's
// device capabilities, the document and page calls with their failures, and the file itself
// as real PDF readers see it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "CommandOutput.h"
#include "FileBytes.h"
#include "PdfPrintTarget.h"
#include "Pixels.h"

namespace {

// Each test opens a printer DC through the print dialog, drives it through document, page and
// drawing calls, and checks their return values or the PDF they leave behind. The fixture's target
// supplies the output path, so a document started without a file name of its own lands there.
// Tests that look inside the file do so after EndDoc, hand it to command line PDF readers, and are
// skipped where those are not installed. Paper and resolution come from environment variables,
// which must be set before the DC is opened.
class Printing : public ::testing::Test {
 protected:
  // PD_RETURNDC makes the dialog hand back a DC in hDC, which the caller then owns and must
  // delete. A refused dialog gives nullptr.
  HDC open_printer() {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    if (!PrintDlgA(&dialog)) return nullptr;
    return dialog.hDC;
  }
  PdfPrintTarget target_{"gdi-print"};
  // Initialised from target_, so it must stay declared after it: members are built in declaration
  // order.
  const std::filesystem::path& pdf_ = target_.path();
};

TEST_F(Printing, WithoutAFileTheDialogIsCancelled) {
  // This variable names the output; with it gone the dialog has nowhere to print and answers as if
  // the user had cancelled.
  unsetenv("ZQW_PRINT_TO");
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.Flags = PD_RETURNDC;
  EXPECT_FALSE(PrintDlgA(&dialog));
  EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel, not an error";
  EXPECT_EQ(dialog.hDC, nullptr);
  // A structure size that is not PRINTDLGA's is a real error, so this time the extended error is
  // set, unlike after a cancel.
  dialog.lStructSize = 12;
  EXPECT_FALSE(PrintDlgA(&dialog));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

TEST_F(Printing, LetterAt600DotsWithTheOriginAtThePrintableArea) {
  HDC dc = open_printer();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  // Letter is 8.5 by 11 inches: 8.5 * 600 = 5100 and 11 * 600 = 6600 dots.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 5100);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 6600);
  const int offset_x = GetDeviceCaps(dc, PHYSICALOFFSETX), offset_y = GetDeviceCaps(dc, PHYSICALOFFSETY);
  // 150 dots at 600 dpi is a quarter inch margin, which leaves 5100 - 300 = 4800 dots of printable
  // width.
  EXPECT_EQ(offset_x, 150);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 5100 - 2 * offset_x) << "the printable area excludes the margins";
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 6600 - 2 * offset_y);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // Device coordinates start at the printable corner, so the clip ends at the printable width, not
  // at the paper's.
  EXPECT_EQ(box.right, GetDeviceCaps(dc, HORZRES));
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 0);
  HDC screen = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, PHYSICALWIDTH), 0) << "not a printing device";
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  DeleteDC(screen);
  DeleteDC(dc);
}

TEST_F(Printing, ConfiguredPaperAndResolution) {
  setenv("ZQW_PRINT_DPI", "300", 1);
  setenv("ZQW_PRINT_PAPER", "a4", 1);
  HDC dc = open_printer();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  // A4 is 210 by 297 mm: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, each rounded to
  // the nearest dot.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3508);
  DeleteDC(dc);
  setenv("ZQW_PRINT_DPI", "5", 1);  // out of range: the default stays
  dc = open_printer();
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  DeleteDC(dc);
}

TEST_F(Printing, DocumentAndPageCallsFailOutOfOrder) {
  HDC dc = open_printer();
  ASSERT_NE(dc, nullptr);
  // Failures are zero or negative and successes positive, so the checks compare with 0 instead of
  // pinning one code.
  EXPECT_LE(StartPage(dc), 0) << "no document yet";
  EXPECT_LE(EndPage(dc), 0);
  EXPECT_LE(EndDoc(dc), 0);
  // No output name is given, so the document goes to the fixture's path, whose existence is
  // checked below.
  DOCINFOA info{sizeof(DOCINFOA), "Review tags", nullptr, nullptr, 0};
  const int job = StartDocA(dc, &info);
  EXPECT_GT(job, 0);
  // The refused second start must leave the first document usable: the page calls and EndDoc after
  // it still succeed.
  EXPECT_LE(StartDocA(dc, &info), 0) << "already started";
  EXPECT_LE(EndPage(dc), 0) << "no page";
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_LE(StartPage(dc), 0) << "a page is open";
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(std::filesystem::exists(pdf_));
  // Screen DCs are not printers.
  HDC screen = CreateCompatibleDC(nullptr);
  EXPECT_LE(StartDocA(screen, &info), 0);
  DeleteDC(screen);
  DeleteDC(dc);
}

TEST_F(Printing, StartDocFailsWhenTheFileCannotBeCreated) {
  HDC dc = open_printer();
  ASSERT_NE(dc, nullptr);
  // A name in DOCINFOA is used as the output file; this one lies in a folder that does not exist,
  // and the failed start leaves no document for StartPage.
  DOCINFOA info{sizeof(DOCINFOA), "x", "/nonexistent-folder/for/sure/out.pdf", nullptr, 0};
  EXPECT_LE(StartDocA(dc, &info), 0);
  EXPECT_LE(StartPage(dc), 0);
  // Drawing with no page open does nothing and says so.
  EXPECT_FALSE(TextOutA(dc, 0, 0, "x", 1));
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, "x", 1, &size)) << "measuring needs no page";
  DeleteDC(dc);
}

TEST_F(Printing, AbortDocRemovesTheUnfinishedFile) {
  HDC dc = open_printer();
  DOCINFOA info{sizeof(DOCINFOA), "x", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  // The page stays open on purpose: AbortDoc has to work in the middle of a page.
  StartPage(dc);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_FALSE(std::filesystem::exists(pdf_));
  DeleteDC(dc);
}

TEST_F(Printing, TheFilePassesQpdfAndGivesItsTextBack) {
  if (!HaveTool("qpdf") || !HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "PDF tools not installed";
  HDC dc = open_printer();
  ASSERT_NE(dc, nullptr);
  LOGFONTA font{};
  // A negative height asks for the character height without internal leading. Ten points at 600
  // dpi is 10 * 600 / 72, rounded to 83 dots.
  font.lfHeight = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
  std::strcpy(font.lfFaceName, "Arial");
  HFONT arial = CreateFontIndirectA(&font);
  HGDIOBJ old = SelectObject(dc, arial);
  // The title is in Windows-1252, where E9 is e acute; pdfinfo must show it as the UTF-8 pair C3
  // A9.
  DOCINFOA info{sizeof(DOCINFOA), "Review list \xE9t\xE9", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  TextOutA(dc, 600, 600, "First page marker", 17);
  RECT box{600, 900, 3000, 2000};
  // Byte 80 is the euro sign in Windows-1252. DT_NOPREFIX keeps the ampersand as text; without it
  // DrawText would take it as an underline mark.
  DrawTextA(dc, "Caf\xE9 costs \x80 5 & more", -1, &box, DT_WORDBREAK | DT_NOPREFIX);
  EndPage(dc);
  StartPage(dc);
  TextOutA(dc, 600, 600, "Second page marker", 18);
  EndPage(dc);
  ASSERT_GT(EndDoc(dc), 0);
  // The font must leave the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(arial);
  DeleteDC(dc);

  // qpdf exits with 0 only if it finds neither errors nor warnings.
  EXPECT_EQ(std::system(("qpdf --check '" + pdf_.string() + "' >/dev/null 2>&1").c_str()), 0);
  const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdf_.string() + "' -");
  EXPECT_NE(text.find("First page marker"), std::string::npos) << text;
  EXPECT_NE(text.find("Second page marker"), std::string::npos) << text;
  EXPECT_NE(text.find("Caf\xC3\xA9 costs \xE2\x82\xAC 5 & more"), std::string::npos) << text;
  const std::string details = CommandOutput("pdfinfo '" + pdf_.string() + "'");
  EXPECT_NE(details.find("Pages:           2\n"), std::string::npos) << details;
  // PDF sizes are in points: 8.5 * 72 = 612 and 11 * 72 = 792.
  EXPECT_NE(details.find("612 x 792 pts"), std::string::npos) << details;
  EXPECT_NE(details.find("Review list \xC3\xA9t\xC3\xA9"), std::string::npos) << details;
}

TEST_F(Printing, DeviceOriginIsThePrintableAreasCorner) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm not installed";
  HDC dc = open_printer();
  ASSERT_NE(dc, nullptr);
  DOCINFOA info{sizeof(DOCINFOA), "origin", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  // 600 dots are one inch, so at 72 pixels an inch the square covers pixels 18 up to, but not
  // including, 90.
  RECT inch{0, 0, 600, 600};
  FillRect(dc, &inch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  // At 72 pixels an inch the printable area starts 18 pixels (0.25 inch) into the paper.
  const auto png = temp_path("origin");
  // With -singlefile, pdftoppm adds .png to the given name and no page number, hence the suffix
  // when the file is read.
  ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + pdf_.string() + "' '" + png.string() + "'").c_str()), 0);
  static std::string bytes;
  bytes = ReadFileBytes(png.string() + ".png");
  std::filesystem::remove(png.string() + ".png");
  // The entry holds a bare pointer into bytes, so bytes is filled first; static storage keeps both
  // alive after the test body ends.
  static ZQW_RESOURCE_ENTRY entries[1];
  entries[0] = {RT_BITMAP, 1, bytes.data(), static_cast<DWORD>(bytes.size())};
  HBITMAP page = LoadBitmapA(ZqwRegisterResourceModule("rendered page", entries, 1), MAKEINTRESOURCEA(1));
  ASSERT_NE(page, nullptr);
  HDC view = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(view, page);
  // The samples lie about two pixels to either side of the edges at 18 and 90, so blending along
  // an edge cannot upset them.
  EXPECT_EQ(GetPixel(view, 16, 16), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(view, 20, 20), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(view, 88, 88), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(view, 92, 92), RGB(255, 255, 255));
  SelectObject(view, old);
  DeleteDC(view);
  DeleteObject(page);
}

}  // namespace
