// The drawing test card. The layout is made for 96 dots per inch; every coordinate, font
// height and pen width goes through Card::S, so the same drawing fills a PNG at screen
// resolution and a Letter page at the printer's.
#include "card/TestCard.h"

#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "kits/CKeyedBitmap.h"

namespace zqwcli {
namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kDarkGrey = RGB(76, 76, 76);
constexpr COLORREF kPaleYellow = RGB(255, 255, 215);
constexpr COLORREF kSelection = RGB(127, 202, 254);
constexpr COLORREF kRule = RGB(180, 180, 180);
constexpr COLORREF kNoteGrey = RGB(242, 242, 242);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kMargin = 16;

// Draws one card on a DC it does not own. The sections work from top to bottom in units of 1/96
// inch: each takes the y where it may start and all but the last return the y below what they
// drew.
class Card {
 public:
  Card(CDC& dc, int dpi) : dc_(dc), dpi_(dpi) {
    caption_ = Font("Tahoma", -11, FW_NORMAL);
    section_ = Font("Arial", -13, FW_BOLD);
  }

  // The order of the calls is the layout, since a section that grows pushes down those after it.
  // Title starts at 8 and returns 54; the font table adds a 22-unit heading and 14 rows of 20 and
  // returns 356, so the DrawText section starts at 362.
  void Draw() {
    CRect page(0, 0, kCardWidth, kCardHeight);
    dc_.FillSolidRect(S(page), kWhite);
    // The sections rely on this mode. The OPAQUE case in DrawTextFlags leaves it for one text and
    // then sets it again.
    dc_.SetBkMode(TRANSPARENT);
    int y = Title(8);
    y = Fonts(y);
    y = DrawTextFlags(y + 6);
    y = LinesAndEdges(y + 6);
    y = ImageStrip(y + 6);
    y = HostBitmaps(y + 6);
    Odds(y + 6);
  }

 private:
  // ---- scaling and helpers ----
  int S(int v) const { return MulDiv(v, dpi_, 96); }
  // Scales the edges and not the size, so rectangles that share an edge still share it after
  // rounding. At 300 dpi a rectangle from 3 to 6 runs from 9 to 19, ten dots wide, although S(3)
  // alone is 9.
  CRect S(const CRect& r) const { return CRect(S(r.left), S(r.top), S(r.right), S(r.bottom)); }

  // A font whose height is given in pixels at 96 dpi.
  CFont* Font(const char* face, int height, int weight, BYTE family = FF_SWISS | VARIABLE_PITCH,
              BYTE precision = OUT_DEFAULT_PRECIS, BYTE quality = DEFAULT_QUALITY) {
    fonts_.emplace_back();
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell, so the sign has to survive the scaling: -11 at 300 dpi becomes -34.
    fonts_.back().CreateFont(height < 0 ? -S(-height) : S(height), 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             precision, CLIP_DEFAULT_PRECIS, quality, family, face);
    return &fonts_.back();
  }
  // A font in points, made the way the report makes its fonts at the DC's resolution.
  CFont* PointFont(const char* face, int points, int weight, BYTE precision, BYTE quality) {
    fonts_.emplace_back();
    // The integer division drops the fraction where S would round: 14 points at 96 dpi are 18.67
    // pixels and give -18.
    fonts_.back().CreateFont(-(points * dpi_ / 72), 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, precision,
                             CLIP_DEFAULT_PRECIS, quality, FF_SWISS | VARIABLE_PITCH, face);
    return &fonts_.back();
  }

  // Only the position is scaled here; the font must already have its device height. Font, colour
  // and alignment are put back afterwards, because callers use Text between their own DrawText
  // calls, and DrawText needs the left and top alignment.
  void Text(int x, int y, const char* text, CFont* font, COLORREF colour, UINT align = TA_LEFT | TA_TOP) {
    CFont* old = dc_.SelectObject(font);
    const COLORREF old_colour = dc_.SetTextColor(colour);
    const UINT old_align = dc_.SetTextAlign(align);
    dc_.TextOut(S(x), S(y), text, static_cast<int>(std::strlen(text)));
    dc_.SetTextAlign(old_align);
    dc_.SetTextColor(old_colour);
    dc_.SelectObject(old);
  }

  // FrameRect draws a border one logical unit wide, so unlike the lines of Rule this frame stays
  // one dot thin at any resolution.
  void Box(const CRect& r, COLORREF colour) {
    CBrush brush(colour);
    CRect box = S(r);
    dc_.FrameRect(&box, &brush);
  }

  // The line is centred on y, so a thick pen spreads above and below it. The old pen goes back
  // before the local one is destroyed, as GDI does not delete a pen that is still selected.
  void Rule(int x1, int x2, int y, int width, COLORREF colour) {
    CPen pen(PS_SOLID, S(width), colour);
    CPen* old = dc_.SelectObject(&pen);
    dc_.MoveTo(S(x1), S(y));
    dc_.LineTo(S(x2), S(y));
    dc_.SelectObject(old);
  }

  // Returns the y for the section's content, 22 below its start and 5 below the rule under the
  // title.
  int Section(int y, const char* title) {
    Text(kMargin, y, title, section_, kNavy);
    Rule(kMargin, kCardWidth - kMargin, y + 17, 1, kRule);
    return y + 22;
  }

  // Asks the DC which face it really selected, which differs from the requested name when that
  // font is not installed. The cell height is in device pixels and therefore grows with the
  // resolution.
  std::string FaceOf(CFont* font, int* cell = nullptr) {
    CFont* old = dc_.SelectObject(font);
    CString face;
    dc_.GetTextFace(face);
    TEXTMETRICA tm{};
    dc_.GetTextMetrics(&tm);
    dc_.SelectObject(old);
    if (cell) *cell = tm.tmHeight;
    return face.GetString();
  }

  // ---- the sections ----

  int Title(int y) {
    CFont* title = Font("Arial", -20, FW_BOLD);
    Text(kMargin, y, "zqwrev drawing test card", title, kNavy);
    char line[200];
    HIGHCONTRAST contrast{};
    // The size must be filled in before the call, since Windows tells the version of the structure
    // by it.
    contrast.cbSize = sizeof(contrast);
    SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0);
    // FaceOf returns temporary strings; they live until this whole call is over, so their c_str
    // pointers stay good while the line is put together. A longer line is cut at 199 characters.
    std::snprintf(
        line, sizeof line,
        "%d dots per inch  \xB7  high contrast %s  \xB7  Arial \xBB %s  \xB7  Calibri \xBB %s  \xB7  Tahoma \xBB %s",
        dpi_, (contrast.dwFlags & HCF_HIGHCONTRASTON) ? "on" : "off", FaceOf(Font("Arial", -12, FW_NORMAL)).c_str(),
        FaceOf(Font("Calibri", -12, FW_NORMAL)).c_str(), FaceOf(Font("Tahoma", -11, FW_NORMAL)).c_str());
    Text(kMargin, y + 26, line, caption_, kDarkGrey);
    return y + 46;
  }

  int Fonts(int y) {
    y = Section(y, "Fonts of the dialogs and the report");
    struct Entry {
      const char* use;
      CFont* font;
    };
    // The first text of an entry is only a label, so a change of height or weight has to be made
    // in both places. The two stock fonts come ready made and are not scaled, which makes them
    // tiny on paper; their CFont wrappers are temporary and do not belong to fonts_.
    const Entry entries[] = {
        {"Review list heading: Arial -16 bold", Font("Arial", -16, FW_BOLD)},
        {"Review list detail: Arial -12 bold", Font("Arial", -12, FW_BOLD)},
        {"Note heading: Arial -14 bold", Font("Arial", -14, FW_BOLD)},
        {"Note detail: Arial -9", Font("Arial", -9, FW_NORMAL)},
        {"List control: Tahoma -11", Font("Tahoma", -11, FW_NORMAL, 0)},
        {"Report title: Arial 14 pt bold", PointFont("Arial", 14, FW_BOLD, OUT_TT_PRECIS, DEFAULT_QUALITY)},
        {"Report header: Arial 10 pt bold", PointFont("Arial", 10, FW_BOLD, OUT_TT_PRECIS, DEFAULT_QUALITY)},
        {"Report entry: Arial 12 pt bold", PointFont("Arial", 12, FW_BOLD, OUT_TT_ONLY_PRECIS, PROOF_QUALITY)},
        {"Report body: Arial 10 pt", PointFont("Arial", 10, FW_NORMAL, OUT_TT_ONLY_PRECIS, PROOF_QUALITY)},
        {"Report note: Calibri 9 pt", PointFont("Calibri", 9, FW_NORMAL, OUT_TT_ONLY_PRECIS, PROOF_QUALITY)},
        {"Report footer: Arial 7 pt", PointFont("Arial", 7, FW_NORMAL, OUT_TT_PRECIS, DEFAULT_QUALITY)},
        {"DEFAULT_GUI_FONT (device pixels)", CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))},
        {"SYSTEM_FONT (device pixels)", CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)))},
        {"A face not installed: Frutiger", Font("Frutiger", -12, FW_NORMAL)},
    };
    for (const Entry& entry : entries) {
      int cell = 0;
      const std::string face = FaceOf(entry.font, &cell);
      Text(kMargin, y + 3, entry.use, caption_, kDarkGrey);
      CFont* old = dc_.SelectObject(entry.font);
      const COLORREF old_colour = dc_.SetTextColor(kBlack);
      // The sample ends at 560 and is shortened with an ellipsis if need be, so a wide font cannot
      // run into the column at 566 that names the face found.
      CRect sample = S(CRect(236, y, 560, y + 20));
      // The bytes above 127 are Windows-1252 characters: a dash, the euro sign, an accented e and
      // a sharp s. The space after \x96 is needed, or the C of the next word would be read as
      // another hex digit.
      dc_.DrawText("Needs review \x96 Checked twice 0123 \x80\xE9\xDF", -1, &sample,
                   DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      dc_.SetTextColor(old_colour);
      dc_.SelectObject(old);
      char found[120];
      std::snprintf(found, sizeof found, "%s, cell %d", face.c_str(), cell);
      Text(566, y + 3, found, caption_, kNavy);
      y += 20;
    }
    return y;
  }

  int DrawTextFlags(int y) {
    y = Section(y, "DrawText");
    CFont* font = Font("Arial", -12, FW_NORMAL);
    struct Case {
      const char* caption;
      const char* text;
      UINT format;
    };
    const Case cases[] = {
        {"DT_LEFT", "Left aligned", DT_LEFT | DT_NOPREFIX},
        {"DT_CENTER", "Centred", DT_CENTER | DT_NOPREFIX},
        {"DT_RIGHT", "Right aligned", DT_RIGHT | DT_NOPREFIX},
        {"DT_WORDBREAK", "A longer text that wraps between its words.", DT_WORDBREAK | DT_NOPREFIX},
        {"SINGLELINE | VCENTER", "Centred vertically", DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX},
        {"SINGLELINE | BOTTOM", "At the bottom", DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX},
        {"DT_CALCRECT (shaded)", "Measured first, then drawn in its box", DT_WORDBREAK | DT_CALCRECT},
        {"DT_EXTERNALLEADING", "Leading added\r\nbetween the lines", DT_EXTERNALLEADING | DT_NOPREFIX},
        {"prefix: \"&File  E&xit  A&&B\"", "&File  E&xit  A&&B", DT_SINGLELINE | DT_VCENTER},
        {"DT_NOPREFIX", "Tom & Jerry && Co", DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX},
        {"DT_END_ELLIPSIS", "This sentence is far too long to fit the box",
         DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX},
        {"DT_PATH_ELLIPSIS", "C:\\Returns\\2024\\Clients\\Smith\\review.txt",
         DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS | DT_NOPREFIX},
        {"WORDBREAK, a word too long", "Short Supercalifragilisticexpialidocious end", DT_WORDBREAK | DT_NOPREFIX},
        {"WORDBREAK | EDITCONTROL", "Short Supercalifragilisticexpialidocious end",
         DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX},
        {"OPAQUE background", "Text cells on pale yellow", DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX},
        {"WORDBREAK | END_ELLIPSIS", "Wrapped text that runs on past the bottom of its box gets an ellipsis",
         DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX},
    };
    const int width = 180, gap = 4, height = 42;
    CFont* old = dc_.SelectObject(font);
    // The 16 is the number of cases, and the 4 in the return line the number of rows; both change
    // with the table. Case 6, the measured one, falls in column 2 of row 1: x is 16 + 2 * 184 =
    // 384 and top is y + 58.
    for (int i = 0; i < 16; ++i) {
      const int column = i % 4, row = i / 4;
      const int x = kMargin + column * (width + gap), top = y + row * (height + 16);
      const Case& c = cases[i];
      Text(x, top, c.caption, caption_, kDarkGrey);
      CRect box(x, top + 14, x + width, top + 14 + height);
      Box(box, kRule);
      // The text keeps clear of the frame: a box of 180 by 42 leaves it 174 by 38.
      CRect inner = S(CRect(box.left + 3, box.top + 2, box.right - 3, box.bottom - 2));
      dc_.SelectObject(font);
      dc_.SetTextColor(kBlack);
      if (c.format & DT_CALCRECT) {
        // With DT_CALCRECT, DrawText draws nothing and writes the room it needs into the
        // rectangle. The measuring runs on a copy, and the second call, without the flag, draws
        // the text over the shaded result.
        CRect measured = inner;
        dc_.DrawText(c.text, -1, &measured, c.format);
        dc_.FillSolidRect(&measured, RGB(214, 232, 250));
        dc_.SetBkMode(TRANSPARENT);
        dc_.DrawText(c.text, -1, &measured, c.format & ~static_cast<UINT>(DT_CALCRECT));
      } else if (std::strcmp(c.caption, "OPAQUE background") == 0) {
        // This case is picked by its caption, so a new wording in the table must be repeated in
        // the comparison. Only the cells behind the characters turn yellow, not the whole box.
        dc_.SetBkMode(OPAQUE);
        dc_.SetBkColor(kPaleYellow);
        dc_.DrawText(c.text, -1, &inner, c.format);
        dc_.SetBkMode(TRANSPARENT);
      } else {
        dc_.DrawText(c.text, -1, &inner, c.format);
      }
    }
    dc_.SelectObject(old);
    return y + 4 * (height + 16);
  }

  int LinesAndEdges(int y) {
    y = Section(y, "Rules, edges, focus and colours");
    // Rules as the report draws them.
    const struct {
      int width;
      COLORREF colour;
      const char* caption;
    } rules[] = {
        {1, kBlack, "1 px black"}, {2, kNavy, "2 px navy"}, {3, kRule, "3 px separator grey"}, {5, kBlack, "5 px"}};
    for (int i = 0; i < 4; ++i) {
      Rule(kMargin, kMargin + 150, y + 8 + i * 16, rules[i].width, rules[i].colour);
      Text(kMargin + 158, y + 2 + i * 16, rules[i].caption, caption_, kDarkGrey);
    }
    // Edges on a button-face tile.
    const struct {
      UINT edge;
      UINT flags;
      const char* caption;
    } edges[] = {{EDGE_RAISED, BF_RECT, "raised"},
                 {EDGE_SUNKEN, BF_RECT, "sunken"},
                 {EDGE_ETCHED, BF_RECT, "etched"},
                 {EDGE_BUMP, BF_RECT, "bump"},
                 {BDR_SUNKENINNER, BF_FLAT | BF_LEFT | BF_BOTTOM, "flat grid"}};
    int x = 290;
    // The 5 is the number of edges. With tiles 44 wide and 52 apart, starting at 290, the last one
    // ends at 542 and the grey reaches from 284 to 550.
    dc_.FillSolidRect(S(CRect(x - 6, y, x + 5 * 52, y + 62)), GetSysColor(COLOR_BTNFACE));
    for (const auto& e : edges) {
      CRect tile = S(CRect(x, y + 6, x + 44, y + 36));
      // The flat edge draws just the left and bottom sides, like a cell of a list's grid, so its
      // tile is made white first.
      if (e.flags & BF_FLAT) dc_.FillSolidRect(&tile, kWhite);
      dc_.DrawEdge(&tile, e.edge, e.flags);
      Text(x + 22, y + 42, e.caption, caption_, kDarkGrey, TA_CENTER | TA_TOP);
      // After the fifth tile x is 550, and the focus rectangle is placed from there: it spans 562
      // to 640.
      x += 52;
    }
    // A focus rectangle around a label, as a focused control shows it.
    CRect focus(x + 12, y + 10, x + 90, y + 32);
    Text(focus.left + 6, focus.top + 4, "Focused", caption_, kBlack);
    CRect focus_device = S(focus);
    // The focus rectangle is drawn by XOR, so a second call with the same rectangle would erase
    // it.
    dc_.DrawFocusRect(&focus_device);
    // The colours the dialogs and the report paint with.
    const struct {
      COLORREF colour;
      const char* caption;
    } swatches[] = {{kPaleYellow, "dialog"},   {kNavy, "heading"},      {kDarkGrey, "detail"},
                    {kSelection, "selection"}, {kNoteGrey, "note box"}, {kRule, "separator"}};
    x = 290;
    for (const auto& swatch : swatches) {
      CRect chip(x, y + 66, x + 14, y + 80);
      dc_.FillSolidRect(S(chip), swatch.colour);
      Box(chip, kDarkGrey);
      Text(x + 18, y + 66, swatch.caption, caption_, kDarkGrey);
      x += 78;
    }
    dc_.SetBkMode(TRANSPARENT);
    return y + 84;
  }

  // Draws `count` image-list images scaled to the card: they are drawn at their own size into a
  // memory bitmap first and then stretched, since on paper a device pixel is a printer dot.
  void ImageRow(CImageList& list, int x, int y, COLORREF background) {
    const int count = list.GetImageCount();
    // Each 16-pixel image sits in a cell of 24 by 20, with 4 free at the sides and 2 above and
    // below. ImageStrip centres its numbers by the same 24, so the two must change together: image
    // 3 begins at 76, and its number is centred at 84.
    const int pitch = 24, width = count * pitch, height = 20;
    CDC memory;
    memory.CreateCompatibleDC(&dc_);
    CBitmap bitmap;
    // The depth is given outright, because a bitmap made compatible with the new memory DC would
    // be monochrome.
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, background);
    for (int i = 0; i < count; ++i) list.Draw(&memory, i, CPoint(i * pitch + 4, 2), ILD_TRANSPARENT);
    // At 96 dpi the size does not change and the pixels are copied as they are; at other
    // resolutions HALFTONE averages the colours.
    dc_.SetStretchBltMode(dpi_ == 96 ? COLORONCOLOR : HALFTONE);
    dc_.StretchBlt(S(x), S(y), S(width), S(height), &memory, 0, 0, width, height, SRCCOPY);
    // The bitmap was declared after the memory DC and is destroyed before it, so it must be
    // deselected here to be deleted.
    memory.SelectObject(old);
  }

  int ImageStrip(int y) {
    y = Section(y, "Image strip 2001 (16 x 16, white as mask colour)");
    CImageList list;
    list.Create(16, 16, ILC_COLOR8 | ILC_MASK, 16, 0);
    CBitmap strip;
    if (!strip.LoadBitmap(2001)) {
      Text(kMargin, y, "bitmap 2001 not found", caption_, RGB(200, 0, 0));
      // Without the strip the section is 18 units shorter, and the sections below move up by as
      // much.
      return y + 20;
    }
    // Add cuts the strip into images 16 pixels wide, so the width of the bitmap decides how many
    // the rows show. White pixels go into the mask and let the row's background through.
    list.Add(&strip, kWhite);
    ImageRow(list, kMargin, y, kWhite);
    // The second row starts 360 further right, which leaves room for 15 cells of 24 in the first.
    ImageRow(list, kMargin + 360, y, kSelection);
    for (int i = 0; i < list.GetImageCount(); ++i) {
      char index[16];
      std::snprintf(index, sizeof index, "%d", i);
      Text(kMargin + i * 24 + 12, y + 21, index, caption_, kDarkGrey, TA_CENTER | TA_TOP);
      Text(kMargin + 360 + i * 24 + 12, y + 21, index, caption_, kDarkGrey, TA_CENTER | TA_TOP);
    }
    return y + 38;
  }

  // Draws one resource bitmap with its caption, or its number, centred below. One that does not
  // load shows a red word instead; the callers move x on themselves, so the others keep their
  // places. The key counts only when `keyed` is set.
  void Bitmap(UINT id, int x, int y, COLORREF key, bool keyed, int scale = 1, const char* caption = nullptr) {
    CKeyedBitmap bitmap;
    char label[32];
    std::snprintf(label, sizeof label, "%u", id);
    if (!bitmap.LoadBitmap(id)) {
      Text(x, y, "missing", caption_, RGB(200, 0, 0));
      return;
    }
    const CSize size = bitmap.GetSize();
    // A bitmap pixel is taken as one unit of 1/96 inch: at 300 dpi an icon 32 pixels wide fills
    // 100 dots.
    const CRect place(x, y, x + size.cx * scale, y + size.cy * scale);
    if (keyed) bitmap.DrawTransparent(&dc_, S(place), key);
    else bitmap.DrawStretched(&dc_, S(place));
    Text(x + size.cx * scale / 2, place.bottom + 2, caption ? caption : label, caption_, kDarkGrey, TA_CENTER | TA_TOP);
  }

  int HostBitmaps(int y) {
    y = Section(y, "Host bitmaps");
    // State icons and the note icon, keyed on the dialogs' yellow as the note dialog draws them.
    dc_.FillSolidRect(S(CRect(kMargin, y, kCardWidth - kMargin, y + 56)), kPaleYellow);
    int x = kMargin + 8;
    for (UINT id : {1089u, 1090u, 1091u, 1092u, 1093u}) {
      Bitmap(id, x, y + 14, kWhite, true);
      x += 36;
    }
    // x runs on from group to group: the first starts at 24, the second at 212 and the button
    // images at 486, so a bitmap added to one group moves all that follow.
    x += 8;
    for (UINT id : {1095u, 1096u, 1097u, 1098u, 1099u, 2000u}) {
      Bitmap(id, x, y + 4, kWhite, true);
      x += 44;
    }
    // Button images, keyed on yellow, and one shown with its cyan key for comparison.
    x += 10;
    for (UINT id : {660u, 689u, 701u, 772u, 990u}) {
      Bitmap(id, x, y + 8, kCyan, true);
      x += 34;
    }
    y += 60;
    // Stretched and opaque, as the report draws the state icon (0.2 inch high), and raw.
    x = kMargin + 8;
    Text(x, y + 4, "report size:", caption_, kDarkGrey);
    x += 70;
    for (UINT id : {1095u, 1096u, 1097u, 1098u, 1099u, 2000u}) {
      // Bitmap enlarges by whole factors only, so this row does its own scaling. Bitmaps that do
      // not load are left out, but keep their 28 units of room.
      CKeyedBitmap bitmap;
      if (bitmap.LoadBitmap(id)) {
        const int height = 19;  // 0.2 inch at 96 dpi
        const CSize size = bitmap.GetSize();
        // Keeps the proportions and drops the fraction: an icon of 48 by 32 becomes 28 by 19.
        const int width = static_cast<int>(size.cx * static_cast<float>(height) / size.cy);
        bitmap.DrawStretched(&dc_, S(CRect(x, y, x + width, y + height)));
      }
      x += 28;
    }
    x += 16;
    Text(x, y + 4, "raw:", caption_, kDarkGrey);
    x += 30;
    Bitmap(990, x, y - 2, kCyan, false, 1, nullptr);
    x += 44;
    // The same bitmap appears raw here and keyed on magenta below, so that the two can be
    // compared.
    Bitmap(485, x, y + 2, kMagenta, false, 1, nullptr);
    x += 60;
    Text(x, y + 4, "keyed:", caption_, kDarkGrey);
    x += 44;
    Bitmap(485, x, y + 2, kMagenta, true, 1, nullptr);
    return y + 38;
  }

  void Odds(int y) {
    y = Section(y, "Path shortening and text alignment");
    CFont* list_font = Font("Tahoma", -11, FW_NORMAL, 0);
    const char* path = "C:\\Users\\Reviewer\\Documents\\Returns\\2024\\Smith, John\\review-notes.txt";
    char shortened[MAX_PATH];
    std::strncpy(shortened, path, MAX_PATH - 1);
    // strncpy writes no terminator when the source fills its limit, so the last byte is set by
    // hand.
    shortened[MAX_PATH - 1] = '\0';
    CFont* old = dc_.SelectObject(list_font);
    // The path is shortened in place and measured in the DC's current font, so the list font has
    // to be selected first. The width is in device pixels: 260 units are 1625 dots at 600 dpi.
    const BOOL fits = PathCompactPathA(dc_.GetSafeHdc(), shortened, static_cast<UINT>(S(260)));
    dc_.SelectObject(old);
    Text(kMargin, y, shortened, list_font, kBlack);
    Text(kMargin + 268, y, fits ? "\xAB to 260 px" : "\xAB too narrow", caption_, kDarkGrey);
    // TextOut reference points: a cross at each point the text is aligned to.
    const struct {
      UINT align;
      const char* text;
    } aligns[] = {{TA_LEFT | TA_TOP, "left top"},
                  {TA_CENTER | TA_BASELINE, "centre baseline"},
                  {TA_RIGHT | TA_BOTTOM, "right bottom"}};
    const int positions[] = {484, 612, 752};
    for (int i = 0; i < 3; ++i) {
      const auto& a = aligns[i];
      const int x = positions[i];
      // A line leaves out its end point, so x - 4 to x + 5 covers nine pixels with x in the middle
      // at 96 dpi. The vertical stroke from y + 6 to y + 15 is centred on y + 10 in the same way.
      Rule(x - 4, x + 5, y + 10, 1, RGB(200, 0, 0));
      CPen red(PS_SOLID, S(1), RGB(200, 0, 0));
      CPen* previous = dc_.SelectObject(&red);
      dc_.MoveTo(S(x), S(y + 6));
      dc_.LineTo(S(x), S(y + 15));
      dc_.SelectObject(previous);
      Text(x, y + 10, a.text, caption_, kNavy, a.align);
    }
  }

  CDC& dc_;
  int dpi_;
  // Font and PointFont hand out pointers to the elements. Adding at the end of a deque leaves
  // those valid, where a growing vector would move the fonts; they live as long as the card.
  std::deque<CFont> fonts_;
  CFont* caption_ = nullptr;
  CFont* section_ = nullptr;
};

}  // namespace

void DrawTestCard(CDC& dc, int dpi) {
  const int saved = dc.SaveDC();
  // The card and its fonts are destroyed at the end of this statement, before RestoreDC. That
  // works because each section has put back the font it found, so none of them is still selected.
  Card(dc, dpi).Draw();
  dc.RestoreDC(saved);
}

bool WriteTestCardPng(const std::string& path, std::string& error) {
  CDC dc;
  CBitmap bitmap;
  // At 96 dpi one unit is one pixel, so the bitmap has exactly the size of the card. It replaces
  // the single monochrome pixel that a new memory DC starts with.
  if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(kCardWidth, kCardHeight, 1, 32, nullptr)) {
    error = "cannot make a drawing surface";
    return false;
  }
  CBitmap* old = dc.SelectObject(&bitmap);
  DrawTestCard(dc, 96);
  // The bitmap leaves the DC before it is written out, and before it is destroyed ahead of the DC
  // declared above it.
  dc.SelectObject(old);
  // The wrappers SelectObject handed out are no longer held.
  CGdiObject::DeleteTempMap();
  if (!ZqwWriteBitmapToPng(static_cast<HBITMAP>(bitmap.m_hObject), path.c_str())) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// Prints the card as a one-page document through the print dialog. The path is passed in the
// ZQW_PRINT_TO environment variable, which replaces an earlier value and stays set after the
// return.
bool PrintTestCard(const std::string& path, std::string& error) {
  // The print dialog prints where the host says; the card names its own file.
  setenv("ZQW_PRINT_TO", path.c_str(), 1);
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  // PD_RETURNDC makes the dialog hand back a printer DC, which the rest of the function draws on.
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  if (!PrintDlgA(&dialog)) {
    error = "the print dialog was cancelled";
    return false;
  }
  CDC printer;
  // From here the CDC owns the printer DC and deletes it on every return below.
  printer.Attach(dialog.hDC);
  // One logical unit must be one printer dot, since the card already scales its coordinates to
  // dots.
  printer.SetMapMode(MM_TEXT);
  if (printer.StartDoc("zqwrev drawing test card") <= 0) {
    error = "cannot start printing to " + path;
    return false;
  }
  printer.StartPage();
  // The vertical resolution scales both directions, so the proportions hold on a printer with
  // equal dots per inch each way. At 600 dpi the margin of 16 becomes 100 dots.
  DrawTestCard(printer, printer.GetDeviceCaps(LOGPIXELSY));
  CGdiObject::DeleteTempMap();
  // The page has to be ended before the document, and the card counts as printed only when both
  // calls succeed.
  if (printer.EndPage() <= 0 || printer.EndDoc() <= 0) {
    error = "cannot finish " + path;
    return false;
  }
  return true;
}

}  // namespace zqwcli
