// Bitmaps blitted onto a printed page: the file holds each distinct image once, however often
// and from however many bitmaps it is drawn (and stays a valid file), and a bitmap changed between two draws prints its
// new pixels, never the image kept from before.
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "PdfPrintTarget.h"
#include "Pixels.h"
#include "PngPixels.h"

namespace {

constexpr int kIcon = 8;       // source pixels
constexpr int kDrawn = 120;    // dots (0.2 inch at 600 dpi)
constexpr int kRowStep = 200;  // dots
constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(30, 30, 220);

// Draws `icon` (its top left kIcon by kIcon block, or the block from `source_x`) into row `row`,
// stretched smoothly as the report draws its state icons.
void draw_icon(HDC printer, HDC icon, int row, int source_x = 0) {
  const int previous = SetStretchBltMode(printer, HALFTONE);
  StretchBlt(printer, 0, row * kRowStep, kDrawn, kDrawn, icon, source_x, 0, kIcon, kIcon, SRCCOPY);
  SetStretchBltMode(printer, previous);
}

void fill(HDC dc, const RECT& area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// The image objects the file holds (pdfimages lists every placement with its object number).
size_t distinct_images(const std::string& pdf) {
  std::istringstream listing(CommandOutput("pdfimages -list '" + pdf + "'"));
  std::string line;
  std::set<std::string> objects;
  for (int skipped = 0; skipped < 2 && std::getline(listing, line); ++skipped) {
  }
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::vector<std::string> columns;
    for (std::string column; fields >> column;) columns.push_back(column);
    if (columns.size() > 10) objects.insert(columns[10]);
  }
  return objects.size();
}

// The colour at the middle of row `row`'s icon on the first page, rendered at 72 pixels an inch
// (the printable area starts 18 pixels in).
COLORREF rendered_centre(const std::string& pdf, int row, int page = 1) {
  const auto png = temp_path("printed-images");
  const std::string command = "pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " '" + pdf + "' '" + png.string() + "'";
  if (std::system(command.c_str()) != 0) return CLR_INVALID;
  const auto pixels = ReadPng(png.string() + ".png");
  std::filesystem::remove(png.string() + ".png");
  if (!pixels) return CLR_INVALID;
  const int centre = kDrawn / 2 * 72 / 600;
  const uint32_t rgb = pixels->at(18 + centre, 18 + (row * kRowStep) * 72 / 600 + centre);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Within rounding of `expected` (a renderer scaling the image down may average a channel).
::testing::AssertionResult looks_like(COLORREF actual, COLORREF expected) {
  auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
  if (actual != CLR_INVALID && close(GetRValue(actual), GetRValue(expected)) &&
      close(GetGValue(actual), GetGValue(expected)) && close(GetBValue(actual), GetBValue(expected)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << "rendered 0x" << actual << ", expected 0x" << expected;
}

class PrintedImages : public ::testing::Test {
 protected:
  // Prints one document with `pages` pages, each drawn by `draw`.
  void print(const std::function<void(HDC)>& draw, int pages = 1) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.Flags = PD_RETURNDC;
    ASSERT_TRUE(PrintDlgA(&dialog));
    HDC dc = dialog.hDC;
    DOCINFOA info{sizeof(DOCINFOA), "icons", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    for (int page = 0; page < pages; ++page) {
      StartPage(dc);
      draw(dc);
      EndPage(dc);
    }
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
  }
  void SetUp() override {
    if (!HaveTool("pdfimages") || !HaveTool("pdftoppm") || !HaveTool("qpdf")) GTEST_SKIP() << "PDF tools not installed";
  }
  PdfPrintTarget target_{"printed-images"};
  const std::string pdf_ = target_.path().string();
};

TEST_F(PrintedImages, EachDistinctImageIsHeldOnce) {
  struct Case {
    const char* what;
    std::function<void(HDC)> draw;
    int pages;
    size_t images;
  };
  const std::vector<Case> cases = {
      {"one bitmap on every row",
       [](HDC dc) {
         BitmapDC icon(kIcon, kIcon, kRed);
         for (int row = 0; row < 12; ++row) draw_icon(dc, icon, row);
       },
       1, 1},
      {"a new bitmap of the same pixels on every row, on three pages",
       [](HDC dc) {
         for (int row = 0; row < 12; ++row) {
           BitmapDC icon(kIcon, kIcon, kRed);
           draw_icon(dc, icon, row);
         }
       },
       3, 1},
      {"keyed copies of one bitmap",
       [](HDC dc) {
         BitmapDC icon(kIcon, kIcon, kRed);
         SetPixel(icon, 0, 0, RGB(255, 0, 255));
         for (int row = 0; row < 12; ++row)
           TransparentBlt(dc, 0, row * kRowStep, kDrawn, kDrawn, icon, 0, 0, kIcon, kIcon, RGB(255, 0, 255));
       },
       1, 1},
      {"two blocks of one strip, alternately",
       [](HDC dc) {
         BitmapDC strip(2 * kIcon, kIcon, kRed);
         fill(strip, RECT{kIcon, 0, 2 * kIcon, kIcon}, kBlue);
         for (int row = 0; row < 12; ++row) draw_icon(dc, strip, row, (row % 2) * kIcon);
       },
       1, 2},
      {"an image list's entry on every row",
       [](HDC dc) {
         HIMAGELIST list = ImageList_Create(kDrawn, kDrawn, ILC_COLOR24 | ILC_MASK, 1, 1);
         BitmapDC icon(kDrawn, kDrawn, kRed);
         SetPixel(icon, 0, 0, RGB(255, 0, 255));
         ImageList_AddMasked(list, icon.bitmap(), RGB(255, 0, 255));
         for (int row = 0; row < 12; ++row) ImageList_Draw(list, 0, dc, 0, row * kRowStep, ILD_TRANSPARENT);
         ImageList_Destroy(list);
       },
       1, 1},
      {"the same pixels stretched to different sizes",
       [](HDC dc) {
         BitmapDC icon(kIcon, kIcon, kRed);
         for (int row = 0; row < 6; ++row)
           StretchBlt(dc, 0, row * kRowStep, kDrawn - row * 10, kDrawn, icon, 0, 0, kIcon, kIcon, SRCCOPY);
       },
       1, 1},
  };
  for (const Case& c : cases) {
    print(c.draw, c.pages);
    EXPECT_EQ(distinct_images(pdf_), c.images) << c.what;
    EXPECT_TRUE(looks_like(rendered_centre(pdf_, 0, c.pages), kRed)) << c.what;
    // Also free of warnings: an image drawn again on its page is still named once there.
    EXPECT_EQ(std::system(("qpdf --check '" + pdf_ + "' >/dev/null 2>&1").c_str()), 0) << c.what;
  }
}

// Whatever changed the bitmap, the second draw prints the new pixels from an image of its own.
TEST_F(PrintedImages, ABitmapChangedBetweenDrawsPrintsItsNewPixels) {
  struct Case {
    const char* what;
    std::function<void(BitmapDC&)> change;
  };
  const std::vector<Case> cases = {
      {"SetPixel",
       [](BitmapDC& icon) {
         for (int y = 0; y < kIcon; ++y)
           for (int x = 0; x < kIcon; ++x) SetPixel(icon, x, y, kBlue);
       }},
      {"a blit into it",
       [](BitmapDC& icon) {
         BitmapDC blue(kIcon, kIcon, kBlue);
         BitBlt(icon, 0, 0, kIcon, kIcon, blue, 0, 0, SRCCOPY);
       }},
      {"SetBitmapBits",
       [](BitmapDC& icon) {
         std::vector<uint32_t> bits(kIcon * kIcon, 0x001E1EDCu);  // kBlue as 0x00RRGGBB
         SetBitmapBits(icon.bitmap(), static_cast<DWORD>(bits.size() * 4), bits.data());
       }},
  };
  for (const Case& c : cases) {
    print([&](HDC dc) {
      BitmapDC icon(kIcon, kIcon, kRed);
      draw_icon(dc, icon, 0);
      c.change(icon);
      draw_icon(dc, icon, 1);
      draw_icon(dc, icon, 2);
    });
    EXPECT_EQ(distinct_images(pdf_), 2u) << c.what;
    EXPECT_TRUE(looks_like(rendered_centre(pdf_, 0), kRed)) << c.what;
    EXPECT_TRUE(looks_like(rendered_centre(pdf_, 1), kBlue)) << c.what;
    EXPECT_TRUE(looks_like(rendered_centre(pdf_, 2), kBlue)) << c.what;
  }
}

// A printer DC prints document after document: each file holds and shows its own images.
TEST_F(PrintedImages, EveryDocumentOfOneDcHoldsItsImages) {
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&dialog));
  HDC dc = dialog.hDC;
  BitmapDC icon(kIcon, kIcon, kRed);
  for (int document = 0; document < 2; ++document) {
    const std::string file = pdf_ + "." + std::to_string(document) + ".pdf";
    DOCINFOA info{sizeof(DOCINFOA), "icons", file.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    for (int row = 0; row < 4; ++row) draw_icon(dc, icon, row);
    EndPage(dc);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(distinct_images(file), 1u) << "document " << document;
    EXPECT_TRUE(looks_like(rendered_centre(file, 3), kRed)) << "document " << document;
    std::filesystem::remove(file);
  }
  DeleteDC(dc);
}

}  // namespace
