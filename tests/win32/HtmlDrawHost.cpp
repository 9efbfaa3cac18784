// DrawHtmlText on a real memory device context under Wine: the ink a marked-up run leaves on a
// white DIB section, beside the same words drawn plain. Links the module's objects, since
// DrawHtmlText is not part of the DLL's exports. Each failed check is printed; the exit code
// is the number failed.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "HostCheck.h"
#include "controls/HtmlText.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 80;

// What a drawing left on the white surface.
struct Ink {
  int dark = 0;                                               // pixels darker than mid grey and not red
  int red = 0;                                                // pixels clearly red
  int left = kWidth, right = -1, top = kHeight, bottom = -1;  // the box of the dark and red pixels
};

class Surface {
 public:
  Surface() {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    font_ = CreateFontA(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    old_font_ = SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(0, 0, 0));
  }
  ~Surface() {
    SelectObject(dc_, old_font_);
    SelectObject(dc_, old_bitmap_);
    DeleteObject(font_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  HFONT font() const { return font_; }

  Ink Draw(const char* text, UINT format = DT_WORDBREAK) {
    std::memset(bits_, 0xFF, sizeof(DWORD) * kWidth * kHeight);
    RECT area = {4, 4, kWidth - 4, kHeight - 4};
    DrawHtmlText(dc_, text, -1, &area, format);
    GdiFlush();
    Ink ink;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const DWORD pixel = bits_[y * kWidth + x];
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        const bool red = r > 160 && g < 110 && b < 110;
        const bool dark = !red && r + g + b < 3 * 128;
        if (dark) ++ink.dark;
        if (red) ++ink.red;
        if (dark || red) {
          ink.left = x < ink.left ? x : ink.left;
          ink.right = x > ink.right ? x : ink.right;
          ink.top = y < ink.top ? y : ink.top;
          ink.bottom = y > ink.bottom ? y : ink.bottom;
        }
      }
    return ink;
  }

  RECT Measure(const char* text) {
    RECT area = {0, 0, kWidth, 0};
    DrawHtmlText(dc_, text, -1, &area, DT_WORDBREAK | DT_CALCRECT);
    return area;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_font_ = nullptr;
  DWORD* bits_ = nullptr;
};

void Report(const char* what, const Ink& ink) {
  std::fprintf(stderr, "  %s: dark %d, red %d, box %d,%d-%d,%d\n", what, ink.dark, ink.red, ink.left, ink.top,
               ink.right, ink.bottom);
}

}  // namespace

int main() {
  Surface surface;
  const Ink plain = surface.Draw("Review the amounts");
  if (!CHECK(plain.dark > 0 && plain.red == 0)) Report("plain", plain);

  // Each markup against the same words drawn plain.
  const struct {
    const char* what;
    const char* text;
    bool (*as_expected)(const Ink& plain, const Ink& marked);
  } cases[] = {
      {"bold is darker and wider", "<b>Review the amounts</b>",
       [](const Ink& p, const Ink& m) { return m.dark > p.dark * 6 / 5 && m.right > p.right; }},
      {"a font colour draws red ink and no black", "<font color=\"#FF0000\">Review the amounts</font>",
       [](const Ink& p, const Ink& m) { return m.red > p.dark / 2 && m.dark < p.dark / 10; }},
      {"a line break puts the rest on a second line", "Review<br>the amounts",
       [](const Ink& p, const Ink& m) { return m.bottom > p.bottom + 10 && m.right < p.right; }},
      {"underline adds ink below the words", "<u>Review the amounts</u>",
       [](const Ink& p, const Ink& m) { return m.dark > p.dark && m.bottom > p.bottom; }},

  };
  for (const auto& c : cases) {
    const Ink marked = surface.Draw(c.text);
    if (!CHECK(c.as_expected(plain, marked))) {
      std::fprintf(stderr, "  %s\n", c.what);
      Report("plain", plain);
      Report("marked", marked);
    }
  }

  // Measuring draws nothing and finds what drawing covers.
  const RECT bold = surface.Measure("<b>Review the amounts</b>");
  const RECT normal = surface.Measure("Review the amounts");
  CHECK(bold.right > normal.right && normal.right >= plain.right - 4 && normal.bottom > 0);
  CHECK(surface.Draw("<b>Review the amounts</b>", DT_WORDBREAK | DT_CALCRECT).dark == 0);

  // The context is left as it was found.
  surface.Draw("<b><font color=\"#FF0000\">Review</font></b>");
  CHECK(GetCurrentObject(surface.dc(), OBJ_FONT) == surface.font());
  CHECK(GetTextColor(surface.dc()) == RGB(0, 0, 0));

  std::printf("DrawHtmlText: %d check(s) failed\n", winhost::failures);
  return winhost::failures;
}
