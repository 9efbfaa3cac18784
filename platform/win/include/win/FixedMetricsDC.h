// A device context with fixed font metrics, for layout tests.
//
// It is a memory DC like any other (every gdi.h function works on it and it draws into its
// own bitmap), except that text is measured and drawn without Pango: every character of
// every font advances FixedMetrics::advance pixels and every font has the given ascent,
// descent and leadings, so a test can assert positions to the pixel. Each glyph is drawn as a
// filled box of its cell in the text colour (so pixel checks see where text went), and every
// drawing call is recorded with its device rectangle, so a test can also ask what was drawn
// where. Pango-backed contexts are tested for relations instead (two lines are twice one).
#pragma once

#include <string>
#include <vector>

#include "win/gdi.h"

namespace zqw {

struct FixedMetrics {
  int advance = 8;           // every character, every font (bold and italic too)
  int ascent = 12;           // tmAscent
  int descent = 4;           // tmDescent; tmHeight = ascent + descent
  int internal_leading = 3;  // tmInternalLeading
  int external_leading = 2;  // tmExternalLeading
  int width = 640;           // the DC's bitmap, device pixels
  int height = 480;
};

enum class DrawKind {
  Text,       // one run of text: TextOut, ExtTextOut, or one line (or piece) of DrawText
  Fill,       // FillRect, FillSolidRect, ExtTextOut's opaque rectangle, PatBlt
  Line,       // LineTo: rect = the segment's bounds, end point excluded
  Rectangle,  // Rectangle
  Frame,      // FrameRect
  Edge,       // DrawEdge (rect = the rectangle given)
  FocusRect,  // DrawFocusRect
  Blit,       // BitBlt, StretchBlt, TransparentBlt, ImageList_Draw (rect = destination)
  Pixel,      // SetPixel
  Invert,     // InvertRect
};

struct DrawRecord {
  DrawKind kind = DrawKind::Text;
  RECT rect{};               // device coordinates; for text the row of character cells
  std::string text;          // Text: the characters drawn (prefix '&' removed)
  int underline_index = -1;  // Text: index into `text` of the mnemonic underline, -1 none
  LOGFONTA font{};           // Text: the selected font as requested
  COLORREF text_colour = 0;  // Text: text colour; Line/Frame/Edge: the colour used
  COLORREF back_colour = 0;  // Text: background colour; Fill: the fill colour
  int back_mode = 0;         // Text: OPAQUE or TRANSPARENT
  RECT clip{};               // the clip rectangle in force (device coordinates)
  UINT flags = 0;            // Edge: edge | (flags << 16); Blit: the raster operation
};

// A new fixed-metrics DC with its own white bitmap of metrics.width x metrics.height selected;
// free it with DeleteDC. NULL for a non-positive size.
ZQW_PLATFORM_API HDC CreateFixedMetricsDC(const FixedMetrics& metrics = {});
// True for a DC made by CreateFixedMetricsDC.
ZQW_PLATFORM_API bool IsFixedMetricsDC(HDC dc);
// What was drawn since the DC was made (or since ClearDrawRecords), in drawing order. Empty
// for any other DC.
ZQW_PLATFORM_API std::vector<DrawRecord> DrawRecords(HDC dc);
ZQW_PLATFORM_API void ClearDrawRecords(HDC dc);

// Makes every DC created from now on (memory, window and printer DCs alike) measure and draw
// text with `metrics` and record its drawing, so that whole dialogs can be laid out to the
// pixel in tests; nullptr returns to Pango. DCs that exist keep what they have.
ZQW_PLATFORM_API void SetDefaultFixedMetrics(const FixedMetrics* metrics);

}  // namespace zqw
