// Lines, fills, frames, edges, the focus rectangle and single pixels.
//
// Rectangles cover left <= x < right, top <= y < bottom: fills never touch the right column
// or the bottom row, and a one-pixel LineTo stops before its end point. One-pixel lines are
// filled as pixel rows (exact on images); wide pens are stroked through pixel centres with
// round caps and joins.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/TextRun.h"
#include "win/gdi.h"
#include "win/syscolor.h"

using namespace zqw::gdi;

namespace {

DeviceContext* dc_of(HDC dc) { return DeviceContext::FromHandle(dc); }

// A brush handle may also be a system colour index + 1.
std::optional<COLORREF> brush_colour(HBRUSH brush, bool* hollow) {
  *hollow = false;
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  // Tested before the object lookup, as these small values are not handles. COLOR_WINDOW + 1 is 6
  // and gives system colour 5.
  if (value >= 1 && value <= 31) return static_cast<COLORREF>(GetSysColor(static_cast<int>(value - 1)));
  auto object = LookupAs<BrushObject>(brush, ObjectKind::Brush);
  // No value means the handle is no brush and the callers fail; a hollow brush is valid, so they
  // succeed without painting.
  if (!object) return std::nullopt;
  *hollow = object->hollow;
  return object->effective_colour();
}

// The arrays alternate drawn and skipped lengths: PS_DASHDOT draws 9, skips 6, draws 3, skips 6
// and repeats every 24 pixels. The lengths are whole numbers so that styled_line can keep dashes
// on pixel boundaries. Other styles leave the line solid.
void set_dash(cairo_t* cr, int style) {
  static const double dash[] = {18, 6};
  static const double dot[] = {3, 3};
  static const double dash_dot[] = {9, 6, 3, 6};
  static const double dash_dot_dot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: cairo_set_dash(cr, dash, 2, 0); break;
    case PS_DOT: cairo_set_dash(cr, dot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(cr, dash_dot, 4, 0); break;
    case PS_DASHDOTDOT: cairo_set_dash(cr, dash_dot_dot, 6, 0); break;
    default: break;
  }
}

// Dashes apply only to pens up to one pixel wide; a wider pen with a dash style is stroked solid.
// The range test relies on the four dash styles having consecutive values.
bool styled(const PenObject& pen) { return pen.width <= 1 && pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT; }

// Fills the pixels of a one-pixel line from `from` up to, not including, `to` (device).
void one_pixel_line(cairo_t* cr, POINT from, POINT to) {
  if (from.y == to.y) {
    // Going left, the span moves by one so that the start is drawn and the end is not: from 10 to
    // 5 gives x0 6 and x1 11, pixels 6 to 10.
    const int x0 = to.x > from.x ? from.x : to.x + 1;
    const int x1 = to.x > from.x ? to.x : from.x + 1;
    cairo_rectangle(cr, x0, from.y, x1 - x0, 1);
    cairo_fill(cr);
  } else if (from.x == to.x) {
    // The same rule for rows: from 2 down to 6 fills rows 2 to 5, and from 6 up to 2 fills rows 6
    // to 3.
    const int y0 = to.y > from.y ? from.y : to.y + 1;
    const int y1 = to.y > from.y ? to.y : from.y + 1;
    cairo_rectangle(cr, from.x, y0, 1, y1 - y0);
    cairo_fill(cr);
  } else {
    // Stop one pixel short along the longer axis, as the end point is not drawn.
    const double dx = to.x - from.x, dy = to.y - from.y;
    // Cannot be zero here, since both coordinates differ in this branch. From (0, 0) to (10, 5) it
    // is 10, which puts the last point at (9, 4.5).
    const double steps = std::max(std::abs(dx), std::abs(dy));
    const double end_x = to.x - dx / steps, end_y = to.y - dy / steps;
    cairo_set_line_width(cr, 1);
    // Square caps carry the stroke half a pixel past the centres of the first and last pixels, so
    // those are covered too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(cr, end_x + 0.5, end_y + 0.5);
    cairo_stroke(cr);
  }
}

// Strokes a styled one-pixel line from `from` up to, not including, `to` (device) in the
// current source colour, with the gaps in the background colour in OPAQUE mode. The path runs
// along pixel edges, from the near edge of the first pixel to the near edge of the end point's
// pixel, so the end point stays undrawn and every dash starts and ends on a pixel boundary
// (no pixel is half covered).
void styled_line(DeviceContext& dc, cairo_t* cr, POINT from, POINT to, int style) {
  CairoSaved saved(cr);
  // Direction along each axis as -1, 0 or 1. Going right from 2 to 8 on row 4, the path runs from
  // x 2 to x 8 at y 4.5 and covers pixels 2 to 7; going back it runs from 9 to 3 and covers 8 to
  // 3.
  const double sx = (to.x > from.x) - (to.x < from.x), sy = (to.y > from.y) - (to.y < from.y);
  cairo_move_to(cr, from.x + 0.5 - 0.5 * sx, from.y + 0.5 - 0.5 * sy);
  cairo_line_to(cr, to.x + 0.5 - 0.5 * sx, to.y + 0.5 - 0.5 * sy);
  // Dashes on a slanted line cannot end on pixel boundaries, so each pixel is made wholly on or
  // off instead.
  if (sx != 0 && sy != 0) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  if (dc.state().back_mode == OPAQUE) {
    CairoSaved gaps(cr);
    SetSourceColour(cr, dc.state().back_colour);
    // The background goes down first as a solid line and the dashes are stroked over it. The path
    // has to be preserved for that second stroke; leaving the inner scope restores the colour but
    // does not touch the path.
    cairo_stroke_preserve(cr);
  }
  set_dash(cr, style);
  cairo_stroke(cr);
}

// The device rectangle stored in the draw record. A pen 3 wide from (10, 10) to (20, 10) has half
// 1 and gives {9, 9, 22, 12}; a one-pixel line is narrowed below to the pixels it draws.
RECT line_bounds(POINT from, POINT to, int width) {
  const int half = std::max(1, width) / 2;
  RECT r{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half + 1,
         std::max(from.y, to.y) + half + 1};
  if (width <= 1) {
    r = RECT{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
    // The end point is excluded.
    if (from.y == to.y) {
      // From 2 to 8 the bounds are 2 to 8, with right exclusive. When both points are the same,
      // the other branch makes left equal to right, an empty rectangle.
      if (to.x > from.x) r.right = to.x;
      else r.left = to.x + 1;
    } else if (from.x == to.x) {
      if (to.y > from.y) r.bottom = to.y;
      else r.top = to.y + 1;
    }
  }
  return r;
}

// Draws with the selected pen between two device points. Having nothing to draw counts as success;
// false means there was no Cairo context.
bool stroke_line(DeviceContext& dc, POINT from, POINT to) {
  const PenObject& pen = *dc.state().pen;
  DrawRecord record;
  record.kind = DrawKind::Line;
  record.rect = line_bounds(from, to, pen.width);
  record.text_colour = pen.colour;
  // Recorded before the length test, so a line of zero length still leaves a record while a null
  // pen leaves none.
  if (pen.style != PS_NULL) dc.Record(record);
  if (pen.style == PS_NULL || (from.x == to.x && from.y == to.y)) return true;
  cairo_t* cr = dc.Cairo();
  if (cr == nullptr) return false;
  {
    CairoSaved saved(cr);
    if (dc.state().rop2 == R2_NOT || dc.state().rop2 == R2_XORPEN) {
      // The difference from white inverts each channel: 200 becomes 55, and drawing the same line
      // again brings back 200.
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      cairo_set_source_rgb(cr, 1, 1, 1);
    } else {
      SetSourceColour(cr, pen.colour);
    }
    if (pen.width <= 1 && !styled(pen)) {
      one_pixel_line(cr, from, to);
    } else if (styled(pen)) {
      styled_line(dc, cr, from, to, pen.style);
    } else {
      cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
      // Unlike the one-pixel lines, a wide line runs right to the centre of its end pixel and the
      // round cap goes beyond it.
      cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
      cairo_set_line_width(cr, pen.width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
  }
  dc.Drawn();
  return true;
}

void fill_device(cairo_t* cr, const RECT& r, COLORREF colour) {
  // Callers pass rectangles they have shrunk, such as the inside of a 2 by 2 Rectangle, and rely
  // on nothing being painted when no pixels are left.
  if (IsEmpty(r)) return;
  SetSourceColour(cr, colour);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

// One side of a 3-D border ring, in device pixels.
void edge_side(cairo_t* cr, const RECT& ring, UINT side, COLORREF colour) {
  RECT r{};
  // Takes one side at a time; a combination such as BF_RECT matches no case and draws nothing.
  switch (side) {
    case BF_LEFT: r = RECT{ring.left, ring.top, ring.left + 1, ring.bottom}; break;
    case BF_TOP: r = RECT{ring.left, ring.top, ring.right, ring.top + 1}; break;
    case BF_RIGHT: r = RECT{ring.right - 1, ring.top, ring.right, ring.bottom}; break;
    case BF_BOTTOM: r = RECT{ring.left, ring.bottom - 1, ring.right, ring.bottom}; break;
    default: return;
  }
  fill_device(cr, r, colour);
}

// The left and top sides share one colour and the right and bottom sides the other, which gives
// the lit or sunken look.
struct RingColours {
  COLORREF top_left;
  COLORREF bottom_right;
};

// The colours of one border (outer or inner) of an edge type, from the system colours.
std::optional<RingColours> ring_colours(UINT edge, bool outer, UINT flags) {
  const UINT raised = outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER;
  const UINT sunken = outer ? BDR_SUNKENOUTER : BDR_SUNKENINNER;
  // No value tells DrawEdge to skip this ring without moving inwards.
  if (!(edge & (raised | sunken))) return std::nullopt;
  if (flags & BF_MONO) {
    const COLORREF c = GetSysColor(outer ? COLOR_WINDOWFRAME : COLOR_WINDOW);
    return RingColours{c, c};
  }
  if (flags & BF_FLAT) {
    const COLORREF c = GetSysColor(outer ? COLOR_3DSHADOW : COLOR_3DFACE);
    return RingColours{c, c};
  }
  // Raised wins if both bits are set for one ring. EDGE_ETCHED has a sunken outer and a raised
  // inner ring: shadow then highlight at the top left, and highlight then shadow at the bottom
  // right, which looks like a groove.
  if (edge & raised) {
    return outer ? RingColours{GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)}
                 : RingColours{GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW)};
  }
  return outer ? RingColours{GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT)}
               : RingColours{GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
}

bool xor_pixels(DeviceContext& dc, const std::vector<POINT>& pixels) {
  cairo_t* cr = dc.Cairo();
  if (cr == nullptr) return false;
  {
    CairoSaved saved(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // All pixels go into one path and are inverted by a single fill.
    for (const POINT& p : pixels) cairo_rectangle(cr, p.x, p.y, 1, 1);
    cairo_fill(cr);
  }
  dc.Drawn();
  return true;
}

}  // namespace

extern "C" {

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return FALSE;
  if (old) *old = context->state().position;
  // Kept in logical coordinates and mapped when LineTo uses it, so a mapping changed in between
  // applies to the start point as well.
  context->state().position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || position == nullptr) return FALSE;
  *position = context->state().position;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return FALSE;
  // The old position must be read before it is replaced below. The new one is stored even if
  // drawing fails. As each one-pixel line leaves out its end, the next LineTo draws the shared
  // corner, just once.
  const POINT from = context->ToDevice(context->state().position);
  const POINT to = context->ToDevice(POINT{x, y});
  context->state().position = POINT{x, y};
  return stroke_line(*context, from, to) ? TRUE : FALSE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return FALSE;
  // The corners may come in any order; they are sorted before mapping.
  RECT r = context->ToDevice(
      RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  const PenObject& pen = *context->state().pen;
  const BrushObject& brush = *context->state().brush;
  DrawRecord record;
  record.kind = DrawKind::Rectangle;
  record.rect = r;
  record.text_colour = pen.colour;
  record.back_colour = brush.effective_colour();
  context->Record(record);
  cairo_t* cr = context->Cairo();
  if (cr == nullptr) return FALSE;
  {
    CairoSaved saved(cr);
    const bool no_pen = pen.style == PS_NULL;
    if (!brush.hollow) {
      // For 0 to 10 with a null pen the fill covers pixels 0 to 8, one short at the right and
      // bottom. With a pen it covers 1 to 8 and leaves 0 and 9 to the outline.
      RECT inside = no_pen ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                           : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      fill_device(cr, inside, brush.effective_colour());
    }
    if (!no_pen) {
      if (pen.width <= 1 && !styled(pen)) {
        fill_device(cr, RECT{r.left, r.top, r.right, r.top + 1}, pen.colour);
        fill_device(cr, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pen.colour);
        fill_device(cr, RECT{r.left, r.top, r.left + 1, r.bottom}, pen.colour);
        fill_device(cr, RECT{r.right - 1, r.top, r.right, r.bottom}, pen.colour);
      } else if (styled(pen)) {
        // The outline's pixels l..r-1 and t..b-1, as a closed run of lines that each stop
        // before their end point.
        const POINT corners[] = {
            {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        SetSourceColour(cr, pen.colour);
        for (int i = 0; i < 4; ++i) {
          const POINT from = corners[i], to = corners[(i + 1) % 4];
          // A rectangle one pixel wide or high has sides of zero length, which have no direction
          // to draw in.
          if (from.x != to.x || from.y != to.y) styled_line(*context, cr, from, to, pen.style);
        }
      } else {
        // PS_INSIDEFRAME moves the path in by half the pen, so the stroke stays within r: width 4
        // on 0 to 20 puts the path at 2 and 18 and covers 0 to 20. Other wide pens are centred on
        // the border pixels and spill outside.
        const double inset = pen.style == PS_INSIDEFRAME ? pen.width / 2.0 : 0.5;
        SetSourceColour(cr, pen.colour);
        cairo_rectangle(cr, r.left + inset, r.top + inset, (r.right - r.left) - 2 * inset,
                        (r.bottom - r.top) - 2 * inset);
        cairo_set_line_width(cr, std::max(1, pen.width));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
      }
    }
  }
  context->Drawn();
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || rect == nullptr) return 0;
  bool hollow = false;
  const auto colour = brush_colour(brush, &hollow);
  if (!colour) return 0;
  // A hollow brush is a success with nothing to paint, unlike an unknown handle, which returns 0
  // above.
  if (hollow) return 1;
  return FillDeviceRect(*context, context->ToDevice(*rect), *colour) ? 1 : 0;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || rect == nullptr) return 0;
  bool hollow = false;
  const auto colour = brush_colour(brush, &hollow);
  if (!colour) return 0;
  const RECT r = context->ToDevice(*rect);
  DrawRecord record;
  record.kind = DrawKind::Frame;
  record.rect = r;
  record.text_colour = *colour;
  context->Record(record);
  // The record is already made, so a hollow brush or an empty rectangle still shows up among the
  // drawing calls.
  if (hollow || IsEmpty(r)) return 1;
  cairo_t* cr = context->Cairo();
  if (cr == nullptr) return 0;
  {
    CairoSaved saved(cr);
    // The four strips lie inside r, each one pixel thick; they overlap at the corners, which does
    // no harm with a single colour.
    fill_device(cr, RECT{r.left, r.top, r.right, r.top + 1}, *colour);
    fill_device(cr, RECT{r.left, r.bottom - 1, r.right, r.bottom}, *colour);
    fill_device(cr, RECT{r.left, r.top, r.left + 1, r.bottom}, *colour);
    fill_device(cr, RECT{r.right - 1, r.top, r.right, r.bottom}, *colour);
  }
  context->Drawn();
  return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || rect == nullptr) return FALSE;
  const RECT r = context->ToDevice(*rect);
  DrawRecord record;
  record.kind = DrawKind::Invert;
  record.rect = r;
  context->Record(record);
  if (IsEmpty(r)) return TRUE;
  cairo_t* cr = context->Cairo();
  if (cr == nullptr) return FALSE;
  {
    CairoSaved saved(cr);
    // Inverting, as for R2_NOT lines, so a second call over the same rectangle restores it.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
  }
  context->Drawn();
  return TRUE;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || rect == nullptr) return FALSE;
  // This device copy shrinks as rings are drawn; the caller's rect changes only with BF_ADJUST.
  RECT ring = context->ToDevice(*rect);
  DrawRecord record;
  record.kind = DrawKind::Edge;
  record.rect = ring;
  // Packs both arguments into one value, edge in the low 16 bits: EDGE_RAISED (5) with BF_RECT
  // (15) gives 0x000F0005.
  record.flags = (edge & 0xFFFF) | (flags << 16);
  const auto outer = ring_colours(edge, true, flags);
  const auto inner = ring_colours(edge, false, flags);
  record.text_colour = outer ? outer->top_left : (inner ? inner->top_left : 0);
  context->Record(record);
  cairo_t* cr = context->Cairo();
  if (cr == nullptr) return FALSE;
  int rings = 0;
  {
    CairoSaved saved(cr);
    // The outer ring must come first, because the inner one is drawn in the rectangle it leaves.
    for (const auto& colours : {outer, inner}) {
      if (!colours) continue;
      // No room is left for this ring, so it is neither drawn nor counted in `rings`.
      if (IsEmpty(ring)) break;
      // Top and left first, so the bottom-right colour owns the two far corners.
      if (flags & BF_LEFT) edge_side(cr, ring, BF_LEFT, colours->top_left);
      if (flags & BF_TOP) edge_side(cr, ring, BF_TOP, colours->top_left);
      if (flags & BF_RIGHT) edge_side(cr, ring, BF_RIGHT, colours->bottom_right);
      if (flags & BF_BOTTOM) edge_side(cr, ring, BF_BOTTOM, colours->bottom_right);
      ++rings;
      // Only sides that were drawn move in, so the next ring and the middle still reach the edge
      // on the others. Two full rings turn {0, 0, 20, 10} into {2, 2, 18, 8}.
      if (flags & BF_LEFT) ++ring.left;
      if (flags & BF_TOP) ++ring.top;
      if (flags & BF_RIGHT) --ring.right;
      if (flags & BF_BOTTOM) --ring.bottom;
    }
    if ((flags & BF_MIDDLE) && !IsEmpty(ring))
      fill_device(cr, ring, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
  }
  if (flags & BF_ADJUST) {
    // Hands back the area inside the border, moved by the number of rings really drawn and just on
    // the sides asked for.
    if (flags & BF_LEFT) rect->left += rings;
    if (flags & BF_TOP) rect->top += rings;
    if (flags & BF_RIGHT) rect->right -= rings;
    if (flags & BF_BOTTOM) rect->bottom -= rings;
  }
  context->Drawn();
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || rect == nullptr) return FALSE;
  const RECT r = context->ToDevice(*rect);
  DrawRecord record;
  record.kind = DrawKind::FocusRect;
  record.rect = r;
  context->Record(record);
  // Paper has no use for a focus frame (and PDF no XOR).
  if (context->kind() == DcKind::Printer) return TRUE;
  if (IsEmpty(r)) return TRUE;
  // Every other pixel of the frame just inside r, in a checkerboard fixed to the device grid;
  // each pixel once, so a second call inverts them back.
  std::vector<POINT> pixels;
  auto take = [&](int x, int y) {
    // For {0, 0, 4, 3} this keeps (0, 0), (2, 0), (0, 2), (2, 2) and, on the right side, (3, 1).
    if (((x + y) & 1) == 0) pixels.push_back(POINT{x, y});
  };
  for (int x = r.left; x < r.right; ++x) take(x, r.top);
  // In a rectangle one pixel high the bottom row is the top row, already taken. The test on the
  // right column below does the same for one pixel of width.
  if (r.bottom - 1 > r.top)
    for (int x = r.left; x < r.right; ++x) take(x, r.bottom - 1);
  // Starts and stops one row in, as the corners were taken with the top and bottom rows.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    take(r.left, y);
    if (r.right - 1 > r.left) take(r.right - 1, y);
  }
  return xor_pixels(*context, pixels) ? TRUE : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return CLR_INVALID;
  cairo_surface_t* surface = context->ImageSurface();
  // Pixels can be read back only from a DC that draws on an image.
  if (surface == nullptr) return CLR_INVALID;
  const POINT device = context->ToDevice(POINT{x, y});
  const RECT box = context->ClipBox();
  if (device.x < box.left || device.x >= box.right || device.y < box.top || device.y >= box.bottom) return CLR_INVALID;
  // The clip box is in device coordinates, but memory is addressed in surface coordinates, so the
  // point is converted again and checked against the surface size before the raw read.
  const POINT p = context->DeviceToSurface(device);
  if (p.x < 0 || p.y < 0 || p.x >= cairo_image_surface_get_width(surface) ||
      p.y >= cairo_image_surface_get_height(surface))
    return CLR_INVALID;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are stepped in bytes by the stride, then p.x counts whole 32-bit pixels.
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(p.y) * stride)[p.x];
  // Puts red back in the low byte: 0x00FF8000 in the surface is returned as RGB(255, 128, 0).
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return CLR_INVALID;
  const POINT device = context->ToDevice(POINT{x, y});
  const RECT box = context->ClipBox();
  // Checked before recording, so a pixel outside the clip box leaves no record.
  if (device.x < box.left || device.x >= box.right || device.y < box.top || device.y >= box.bottom) return CLR_INVALID;
  DrawRecord record;
  record.kind = DrawKind::Pixel;
  record.rect = RECT{device.x, device.y, device.x + 1, device.y + 1};
  record.text_colour = Opaque(colour);
  context->Record(record);
  cairo_t* cr = context->Cairo();
  if (cr == nullptr) return CLR_INVALID;
  {
    CairoSaved saved(cr);
    fill_device(cr, record.rect, Opaque(colour));
  }
  context->Drawn();
  // The colour that was requested, after Opaque, and not a value read back from the surface.
  return Opaque(colour);
}

}  // extern "C"
