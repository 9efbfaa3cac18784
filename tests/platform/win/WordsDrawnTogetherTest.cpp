// Words drawn one DrawText call each are put on the surface together, a line or a colour at a
// time. These tests pin what that must never change: the pixels (each word drawn alone gives
// the same image), the order of drawings that cover each other, and that whoever reads or
// draws on the surface next finds every word already there.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Pixels.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 120;

HFONT MakeFont(const char* face, LONG height, LONG weight, BYTE italic) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

struct Word {
  const char* text;
  RECT cell;
  COLORREF colour;
  LONG weight = FW_NORMAL;
  BYTE italic = 0;
  UINT format = DT_NOPREFIX | DT_SINGLELINE;
};

std::vector<std::uint32_t> Pixels(HBITMAP bitmap) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  GetBitmapBits(bitmap, static_cast<LONG>(pixels.size() * 4), pixels.data());
  return pixels;
}

// Draws the words on a fresh bitmap; `between` runs after each word.
std::vector<std::uint32_t> Draw(const std::vector<Word>& words, const std::function<void(HDC)>& between) {
  BitmapDC dc(kWidth, kHeight);
  SetBkMode(dc, TRANSPARENT);
  std::vector<HFONT> fonts;
  for (const Word& word : words) {
    HFONT font = MakeFont("Tahoma", -11, word.weight, word.italic);
    fonts.push_back(font);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, word.colour);
    RECT cell = word.cell;
    DrawTextA(dc, word.text, -1, &cell, word.format);
    SelectObject(dc, old);
    between(dc);
  }
  std::vector<std::uint32_t> pixels = Pixels(dc.bitmap());
  for (HFONT font : fonts) DeleteObject(font);
  return pixels;
}

int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return count;
}

int Inked(const std::vector<std::uint32_t>& pixels) {
  int count = 0;
  for (std::uint32_t pixel : pixels) count += (pixel & 0xFFFFFF) != 0xFFFFFF;
  return count;
}

constexpr COLORREF kBlue = RGB(0, 0, 0xBB);
constexpr COLORREF kGrey = RGB(0xA0, 0xA0, 0xA0);
constexpr COLORREF kRed = RGB(0xC0, 0, 0);

struct Case {
  const char* name;
  std::vector<Word> words;
};

// A word drawn alone: a GetPixel after it reads the surface, so it must be there by then.
void ReadBack(HDC dc) { (void)GetPixel(dc, 0, 0); }

TEST(WordsDrawnTogether, GiveThePixelsOfEachWordDrawnAlone) {
  const Case cases[] = {
      {"a line of words in one colour",
       {{"Checked", {4, 4, 300, 20}, kBlue},
        {"against", {52, 4, 300, 20}, kBlue},
        {"the", {96, 4, 300, 20}, kBlue},
        {"W-2", {116, 4, 300, 20}, kBlue},
        {"wages", {142, 4, 300, 20}, kBlue}}},
      {"lines one below the other",
       {{"Jane", {4, 4, 300, 18}, kGrey},
        {"Preparer", {34, 4, 300, 18}, kGrey},
        {"figure", {4, 18, 300, 32}, kGrey},
        {"entered", {42, 18, 300, 32}, kGrey},
        {"Ask", {4, 32, 300, 46}, kGrey},
        {"jumpy", {30, 32, 300, 46}, kGrey}}},
      {"letters whose images share a column, beside words that do not",
       {{"rtffi", {4, 4, 300, 20}, kBlue},
        {"Wyvern", {40, 4, 300, 20}, kBlue},
        {"off", {90, 4, 300, 20}, kBlue},
        {"AVAWAT", {110, 4, 300, 20}, kBlue},
        {"lit", {4, 20, 300, 36}, kBlue},
        {"rtffi", {24, 20, 300, 36}, kBlue}}},
      {"words glued together and overlapping",
       {{"Form", {4, 4, 300, 20}, kBlue},
        {"1040", {30, 4, 300, 20}, kBlue},
        {"ovr", {40, 4, 300, 20}, kBlue},
        {"lap", {44, 4, 300, 20}, kBlue}}},
      {"styles and colours taking turns",
       {{"Form", {4, 4, 300, 20}, kBlue, FW_BOLD},
        {"Field", {40, 4, 300, 20}, kBlue},
        {"1234", {72, 4, 300, 20}, kBlue, FW_BOLD},
        {"(JP)", {110, 4, 300, 20}, kGrey},
        {"slanted", {140, 4, 300, 20}, kRed, FW_NORMAL, 1},
        {"fjord", {184, 4, 300, 20}, kRed, FW_NORMAL, 1}}},
      {"words their rectangle cuts",
       {{"Clipped", {4, 4, 24, 20}, kBlue},
        {"below", {40, 4, 300, 12}, kBlue},
        {"jagged", {90, 8, 300, 20}, kBlue},
        {"fits", {150, 4, 300, 40}, kBlue}}},
      {"a later word over an earlier one in another colour",
       {{"Overdrawn", {4, 4, 300, 20}, kBlue},
        {"Overdrawn", {5, 4, 300, 20}, kRed},
        {"Overdrawn", {4, 4, 300, 20}, kGrey}}},
      {"wrapped text and a line with spaces",
       {{"The client's return shows a deduction that does not match",
         {4, 4, 160, 100},
         kBlue,
         FW_NORMAL,
         0,
         DT_NOPREFIX | DT_WORDBREAK},
        {"  spaced   out   words  ", {170, 4, 318, 20}, kGrey}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint32_t> together = Draw(c.words, [](HDC) {});
    const std::vector<std::uint32_t> alone = Draw(c.words, ReadBack);
    EXPECT_GT(Inked(alone), 0);
    EXPECT_EQ(Differences(together, alone), 0);
  }
}

// Whatever comes after the last word finds it drawn: a read of the pixels, a copy, a fill over
// it (which must land on top), the context going away or its bitmap taken out.
TEST(WordsDrawnTogether, AreOnTheSurfaceForWhateverComesNext) {
  struct Next {
    const char* name;
    // Does the next thing to `dc`, whose bitmap is `bitmap`; returns the pixels then seen.
    std::function<std::vector<std::uint32_t>(HDC dc, HBITMAP bitmap)> then;
    bool text_seen;
  };
  const Next cases[] = {
      {"GetPixel on the context",
       [](HDC dc, HBITMAP bitmap) {
         (void)GetPixel(dc, 0, 0);
         return Pixels(bitmap);
       },
       true},
      {"the bitmap's bits read while selected", [](HDC, HBITMAP bitmap) { return Pixels(bitmap); }, true},
      {"a copy into another context",
       [](HDC dc, HBITMAP) {
         BitmapDC copy(kWidth, kHeight, RGB(255, 255, 255));
         BitBlt(copy, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
         return Pixels(copy.bitmap());
       },
       true},
      {"a fill over the words",
       [](HDC dc, HBITMAP bitmap) {
         RECT all{0, 0, kWidth, kHeight};
         FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         return Pixels(bitmap);
       },
       false},
      {"the context saved and restored",
       [](HDC dc, HBITMAP bitmap) {
         const int saved = SaveDC(dc);
         RestoreDC(dc, saved);
         return Pixels(bitmap);
       },
       true},
      {"the bitmap taken out of the context",
       [](HDC dc, HBITMAP bitmap) {
         HBITMAP other = CreateCompatibleBitmap(nullptr, 4, 4);
         SelectObject(dc, other);
         std::vector<std::uint32_t> pixels = Pixels(bitmap);
         SelectObject(dc, bitmap);
         DeleteObject(other);
         return pixels;
       },
       true},
      {"the PNG of the context",
       [](HDC dc, HBITMAP) {
         // The PNG of the words is larger than the PNG of a blank bitmap of the same size.
         const std::filesystem::path words = temp_path("words.png"), blank = temp_path("blank.png");
         BitmapDC empty(kWidth, kHeight);
         EXPECT_TRUE(ZqwWriteDCToPng(dc, words.string().c_str()));
         EXPECT_TRUE(ZqwWriteDCToPng(empty, blank.string().c_str()));
         const bool larger = std::filesystem::file_size(words) > std::filesystem::file_size(blank) + 64;
         std::filesystem::remove(words);
         std::filesystem::remove(blank);
         return larger ? std::vector<std::uint32_t>{0} : Pixels(empty.bitmap());
       },
       true},
  };
  for (const Next& next : cases) {
    SCOPED_TRACE(next.name);
    BitmapDC dc(kWidth, kHeight);
    SetBkMode(dc, TRANSPARENT);
    HFONT font = MakeFont("Tahoma", -11, FW_NORMAL, 0);
    HGDIOBJ old = SelectObject(dc, font);
    for (int i = 0; i < 4; ++i) {
      RECT cell{4 + 40 * i, 4, 300, 20};
      DrawTextA(dc, "word", -1, &cell, DT_NOPREFIX | DT_SINGLELINE);
    }
    const std::vector<std::uint32_t> seen = next.then(dc, dc.bitmap());
    EXPECT_EQ(Inked(seen) > 0, next.text_seen);
    SelectObject(dc, old);
    DeleteObject(font);
  }
}

TEST(WordsDrawnTogether, AreDrawnWhenTheirContextGoesAway) {
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, kWidth, kHeight);
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    HFONT font = MakeFont("Tahoma", -11, FW_NORMAL, 0);
    HGDIOBJ old_font = SelectObject(dc, font);
    RECT cell{4, 4, 300, 20};
    DrawTextA(dc, "last", -1, &cell, DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old_font);
    DeleteObject(font);
    // The bitmap stays selected: deleting the context lets it go.
    (void)old_bitmap;
    DeleteDC(dc);
  }
  EXPECT_GT(Inked(Pixels(bitmap)), 0);
  DeleteObject(bitmap);
}

}  // namespace
