// Frame, caption, close box and standard scroll bars: their geometry, hit test and painting,
// in a plain classic look drawn with the system colours.
#include "user/NonClient.h"

#include <algorithm>

#include "win/gdi.h"
#include "win/rect.h"
#include "win/syscolor.h"

namespace zqw::user {

// WS_CAPTION is made of the two bits WS_BORDER and WS_DLGFRAME, so both must be set; a plain
// non-zero test would give a caption to a window with just a border.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The frame styles exclude each other, the widest first, while the edges add to them: a sizing
// frame with a client edge is 4 + 2 = 6 wide.
int FrameThickness(DWORD style, DWORD ex_style) {
  int thickness = 0;
  if (style & WS_THICKFRAME) thickness = 4;
  else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) thickness = 3;
  else if (style & WS_BORDER) thickness = 1;
  if (ex_style & WS_EX_CLIENTEDGE) thickness += 2;
  if (ex_style & WS_EX_STATICEDGE) thickness += 1;
  return thickness;
}

namespace {

// The frame without its edges. The caption lies between the two, so they are measured apart:
// outer_frame plus inner_edge equals FrameThickness.
int outer_frame(const Window* w) {
  return FrameThickness(w->style, w->ex_style & ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
}

int inner_edge(const Window* w) {
  return ((w->ex_style & WS_EX_CLIENTEDGE) ? 2 : 0) + ((w->ex_style & WS_EX_STATICEDGE) ? 1 : 0);
}

bool vertical_shown(const Window* w) { return (w->style & WS_VSCROLL) != 0; }
bool horizontal_shown(const Window* w) { return (w->style & WS_HSCROLL) != 0; }

// The rectangle inside frame, caption and edges, before scroll bars.
RECT inside_edges(const Window* w, int width, int height) {
  // For a captioned dialog frame with a client edge, 200 by 100, frame is 3 and edge is 2, which
  // gives {5, 23, 195, 95}. Windows too small for their frame get an empty rectangle, not an
  // inverted one.
  const int frame = outer_frame(w);
  const int edge = inner_edge(w);
  RECT r{frame + edge, frame + edge, width - frame - edge, height - frame - edge};
  if (HasCaption(w->style)) r.top += kCaptionHeight;
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace

// Takes the bars off the right and bottom of the inner rectangle. In the 200 by 100 example a
// vertical bar moves the right side from 195 to 179.
RECT DefaultClientRect(const Window* w, int width, int height) {
  RECT r = inside_edges(w, width, height);
  if (vertical_shown(w)) r.right = std::max(r.left, r.right - static_cast<LONG>(kScrollBarSize));
  if (horizontal_shown(w)) r.bottom = std::max(r.top, r.bottom - static_cast<LONG>(kScrollBarSize));
  return r;
}

// The caption starts inside the outer frame and spans its full inner width; client and static
// edges begin below it. The 200 by 100 example gives {3, 3, 197, 21}.
RECT CaptionRect(const Window* w) {
  if (!HasCaption(w->style)) return RECT{0, 0, 0, 0};
  const int frame = outer_frame(w);
  return RECT{frame, frame, std::max(frame, w->Width() - frame), frame + kCaptionHeight};
}

// A close box needs a caption, a system menu and a window class that does not forbid closing.
bool HasCloseBox(const Window* w) {
  return HasCaption(w->style) && (w->style & WS_SYSMENU) && !(w->window_class->style & CS_NOCLOSE);
}

RECT CloseBoxRect(const Window* w) {
  if (!HasCloseBox(w)) return RECT{0, 0, 0, 0};
  const RECT caption = CaptionRect(w);
  // Centred in the caption's height and two pixels from its right end: a caption of {3, 3, 197,
  // 21} gives the box {179, 5, 195, 19}.
  const int top = caption.top + (kCaptionHeight - kCloseBoxHeight) / 2;
  return RECT{caption.right - 2 - kCloseBoxWidth, top, caption.right - 2, top + kCloseBoxHeight};
}

RECT VerticalBarRect(const Window* w) {
  if (!vertical_shown(w)) return RECT{0, 0, 0, 0};
  const RECT inside = inside_edges(w, w->Width(), w->Height());
  // With both bars shown each one stops short of the other, leaving a square at the bottom right
  // that PaintNonClient fills.
  const LONG bottom = horizontal_shown(w) ? std::max(inside.top, inside.bottom - kScrollBarSize) : inside.bottom;
  return RECT{std::max(inside.left, inside.right - kScrollBarSize), inside.top, inside.right, bottom};
}

RECT HorizontalBarRect(const Window* w) {
  if (!horizontal_shown(w)) return RECT{0, 0, 0, 0};
  const RECT inside = inside_edges(w, w->Width(), w->Height());
  const LONG right = vertical_shown(w) ? std::max(inside.left, inside.right - kScrollBarSize) : inside.right;
  return RECT{inside.left, std::max(inside.top, inside.bottom - kScrollBarSize), right, inside.bottom};
}

LRESULT DefaultHitTest(const Window* w, POINT screen) {
  const POINT origin = WindowScreenOrigin(w);
  const POINT p{screen.x - origin.x, screen.y - origin.y};
  const RECT whole{0, 0, w->Width(), w->Height()};
  if (!PtInRect(&whole, p)) return HTNOWHERE;
  // The stored client rectangle is tested before the computed parts, so where they overlap the
  // client area wins.
  if (PtInRect(&w->client, p)) return HTCLIENT;
  // The close box lies within the caption, so it has to be tested first.
  const RECT close = CloseBoxRect(w);
  if (PtInRect(&close, p)) return HTCLOSE;
  const RECT caption = CaptionRect(w);
  if (PtInRect(&caption, p)) return HTCAPTION;
  const RECT vertical = VerticalBarRect(w);
  if (PtInRect(&vertical, p)) return HTVSCROLL;
  const RECT horizontal = HorizontalBarRect(w);
  if (PtInRect(&horizontal, p)) return HTHSCROLL;
  if (w->style & WS_THICKFRAME) {
    const int frame = outer_frame(w);
    // The grips are as wide as the frame: with a frame of 4 and a width of 200, x from 0 to 3 is
    // left and 196 to 199 is right. Corners are tested before sides because a corner point
    // satisfies both.
    const bool left = p.x < frame, right = p.x >= w->Width() - frame;
    const bool top = p.y < frame, bottom = p.y >= w->Height() - frame;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  // What is left is frame or edge that cannot be dragged. A point in the square between the scroll
  // bars also ends up here, or as HTNOWHERE in a window without any border.
  if (w->style & (WS_BORDER | WS_DLGFRAME) ||
      (w->ex_style & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)))
    return HTBORDER;
  return HTNOWHERE;
}

namespace {

// Brushes from GetSysColorBrush belong to the system and must not be deleted, so neither helper
// cleans up.
void fill(HDC dc, const RECT& r, int colour_index) { FillRect(dc, &r, GetSysColorBrush(colour_index)); }

void frame_rect(HDC dc, const RECT& r, int colour_index) { FrameRect(dc, &r, GetSysColorBrush(colour_index)); }

// A filled triangle pointing in `direction` (0 up, 1 down, 2 left, 3 right), centred in `r`.
void arrow_glyph(HDC dc, const RECT& r, int direction, bool enabled) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // A quarter of the shorter side, at least one line: a 16 by 16 button gives 4 lines of 7, 5, 3
  // and 1 pixels. LineTo leaves out its end point, hence the `+ 1` in the calls below.
  const int size = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  for (int i = 0; i < size; ++i) {
    const int half = size - 1 - i;
    switch (direction) {
      case 0:
        MoveToEx(dc, cx - half, cy - size / 2 + i, nullptr);
        LineTo(dc, cx + half + 1, cy - size / 2 + i);
        break;
      case 1:
        MoveToEx(dc, cx - half, cy + size / 2 - i, nullptr);
        LineTo(dc, cx + half + 1, cy + size / 2 - i);
        break;
      case 2:
        MoveToEx(dc, cx - size / 2 + i, cy - half, nullptr);
        LineTo(dc, cx - size / 2 + i, cy + half + 1);
        break;
      default:
        MoveToEx(dc, cx + size / 2 - i, cy - half, nullptr);
        LineTo(dc, cx + size / 2 - i, cy + half + 1);
        break;
    }
  }
  // The old pen goes back first, since a pen must not be deleted while it is selected into a DC.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void raised_button(HDC dc, RECT r, bool pressed) {
  fill(dc, r, COLOR_BTNFACE);
  DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

void paint_scroll_bar(HDC dc, const ScrollState& state, RECT bar, bool vertical) {
  // The bar rectangles are empty for a bar that is not shown, which lets PaintNonClient call this
  // for both bars without asking.
  if (bar.right <= bar.left || bar.bottom <= bar.top) return;
  const ScrollGeometry g = LayoutScrollBar(state, bar, vertical);
  // When there is nothing to scroll the arrows are drawn grey; the thumb is left out when the
  // layout gives it no length.
  const bool enabled = ScrollBarNeeded(state) && !state.arrows_disabled;
  fill(dc, bar, COLOR_SCROLLBAR);
  raised_button(dc, g.line_up, false);
  raised_button(dc, g.line_down, false);
  arrow_glyph(dc, g.line_up, vertical ? 0 : 2, enabled);
  arrow_glyph(dc, g.line_down, vertical ? 1 : 3, enabled);
  if (g.thumb_length > 0) raised_button(dc, g.thumb, false);
}

HFONT caption_font() {
  // Created on first use and kept for the life of the program, so callers select it and put the
  // old font back but must not delete it.
  static HFONT font = [] {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    const char face[] = "MS Shell Dlg";
    // sizeof counts the terminating zero, so the copied face name is ended properly.
    for (size_t i = 0; i < sizeof(face); ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectA(&lf);
  }();
  return font;
}

}  // namespace

// Works from the outside inwards: `r` starts as the whole window and shrinks past each part drawn,
// in the same widths that inside_edges uses. A change to one must be made in the other.
void PaintNonClient(const Window* w, HDC dc, bool close_pressed) {
  const int width = w->Width(), height = w->Height();
  RECT r{0, 0, width, height};
  const int frame = outer_frame(w);
  if (w->style & (WS_THICKFRAME | WS_DLGFRAME) || (w->ex_style & WS_EX_DLGMODALFRAME)) {
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // DrawEdge has drawn two pixels and shrunk `edge` by them; the loop fills the rest with
    // one-pixel rings, two for a sizing frame of 4 and one for a dialog frame of 3.
    for (int i = 2; i < frame; ++i) {
      frame_rect(dc, edge, COLOR_BTNFACE);
      InflateRect(&edge, -1, -1);
    }
  } else if (w->style & WS_BORDER) {
    frame_rect(dc, r, COLOR_WINDOWFRAME);
  }
  InflateRect(&r, -frame, -frame);

  if (HasCaption(w->style)) {
    RECT caption = CaptionRect(w);
    // The bottom line of the caption separates it from the client area.
    RECT bar = caption;
    bar.bottom -= 1;
    const bool active = GetActiveWindow() == w->handle;
    fill(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT line{caption.left, caption.bottom - 1, caption.right, caption.bottom};
    fill(dc, line, COLOR_BTNFACE);
    RECT text = bar;
    text.left += 4;
    // The title ends before the close box, and a longer one is cut with an ellipsis. DT_NOPREFIX
    // keeps an ampersand in it as it is.
    if (HasCloseBox(w)) text.right = CloseBoxRect(w).left - 2;
    HGDIOBJ old_font = SelectObject(dc, caption_font());
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old_colour = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(dc, w->text.c_str(), static_cast<int>(w->text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The DC belongs to the caller, so colour, mode and font are put back as they were.
    SetTextColor(dc, old_colour);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
    if (HasCloseBox(w)) {
      RECT box = CloseBoxRect(w);
      raised_button(dc, box, close_pressed);
      // The cross: two diagonals two pixels wide.
      const int inset = 4, shift = close_pressed ? 1 : 0;
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
      HGDIOBJ old = SelectObject(dc, pen);
      const int left = box.left + inset + shift, right = box.right - inset + shift;
      const int top = box.top + 3 + shift, bottom = box.bottom - 3 + shift;
      // The second pass repeats both diagonals one pixel to the right, which makes them two wide.
      // A pressed box moves the cross by one pixel down and right.
      for (int dx = 0; dx < 2; ++dx) {
        MoveToEx(dc, left + dx, top, nullptr);
        LineTo(dc, right - 1 + dx, bottom);
        MoveToEx(dc, right - 2 + dx, top, nullptr);
        LineTo(dc, left - 1 + dx, bottom);
      }
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    // The edges below start under the caption, not beside it.
    r.top = caption.bottom;
  }

  if (w->ex_style & WS_EX_CLIENTEDGE) {
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  if (w->ex_style & WS_EX_STATICEDGE) {
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }

  paint_scroll_bar(dc, w->vertical, VerticalBarRect(w), true);
  paint_scroll_bar(dc, w->horizontal, HorizontalBarRect(w), false);
  if (vertical_shown(w) && horizontal_shown(w)) {
    const RECT v = VerticalBarRect(w), h = HorizontalBarRect(w);
    // The square between the bars takes its sides from the vertical bar and its top and bottom
    // from the horizontal one.
    RECT corner{v.left, h.top, v.right, h.bottom};
    fill(dc, corner, COLOR_BTNFACE);
  }
}

}  // namespace zqw::user
