// Device contexts and their attributes: creation, the state stack, colours, modes, origins,
// clipping and device capabilities.
#include <climits>
#include <cmath>

#include "gdi/DeviceContext.h"
#include "win/gdi.h"

using zqw::gdi::DcKind;
using zqw::gdi::DeviceContext;

namespace {

constexpr int kScreenDpi = 96;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Gives null for a null or unregistered handle, so the callers test the result before touching any
// state.
DeviceContext* dc_of(HDC dc) { return DeviceContext::FromHandle(dc); }

// The clip is kept as a single rectangle, so a complex region is never reported.
int region_type(const RECT& box) { return zqw::gdi::IsEmpty(box) ? NULLREGION : SIMPLEREGION; }

}  // namespace

extern "C" {

// Only the resolution is taken from the model DC. A null model means the screen's 96 dpi, while an
// unknown handle fails.
HDC CreateCompatibleDC(HDC like) {
  int dpi = kScreenDpi;
  if (like != nullptr) {
    DeviceContext* model = dc_of(like);
    if (model == nullptr) return nullptr;
    dpi = model->dpi();
  }
  return DeviceContext::Register(zqw::gdi::MakeMemoryDC(dpi));
}

BOOL DeleteDC(HDC dc) { return DeviceContext::Destroy(dc) ? TRUE : FALSE; }

// The result is the new stack depth, counted from 1, which leaves 0 free to mean failure.
// RestoreDC accepts that number, or a negative one counted back from the top.
int SaveDC(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->Save() : 0;
}

BOOL RestoreDC(HDC dc, int saved) {
  DeviceContext* context = dc_of(dc);
  return context && context->Restore(saved) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC dc, int index) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return 0;
  // Null when the DC has no printer setup, in which case the fixed screen size is reported and the
  // paper values are 0.
  const zqw::gdi::PrinterSetup* printer = context->printer();
  const int dpi = context->dpi();
  const int width = printer ? printer->printable_width : kScreenWidth;
  const int height = printer ? printer->printable_height : kScreenHeight;
  switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Dots to millimetres, 25.4 to the inch: 1920 dots at 96 dpi give 508, and 1080 give 285.75,
    // rounded to 286.
    case HORZSIZE: return static_cast<int>(std::lround(width * 25.4 / dpi));
    case VERTSIZE: return static_cast<int>(std::lround(height * 25.4 / dpi));
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case PHYSICALWIDTH: return printer ? printer->paper_width : 0;
    case PHYSICALHEIGHT: return printer ? printer->paper_height : 0;
    case PHYSICALOFFSETX: return printer ? printer->offset_x : 0;
    case PHYSICALOFFSETY: return printer ? printer->offset_y : 0;
    default: return 0;
  }
}

// ---- colours and modes ----

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->state().text_colour;
  context->state().text_colour = zqw::gdi::Opaque(colour);
  return previous;
}

COLORREF GetTextColor(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->state().text_colour : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->state().back_colour;
  context->state().back_colour = zqw::gdi::Opaque(colour);
  return previous;
}

COLORREF GetBkColor(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->state().back_colour : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* context = dc_of(dc);
  // An unknown mode is refused before anything is stored, so the old mode stays in force; the 0
  // returned is not a valid mode.
  if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = context->state().back_mode;
  context->state().back_mode = mode;
  return previous;
}

int GetBkMode(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->state().back_mode : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
  DeviceContext* context = dc_of(dc);
  // Failure cannot be 0 here, because 0 is a valid alignment (left, top, no position update).
  if (context == nullptr) return GDI_ERROR;
  UINT previous = context->state().text_align;
  // Bits outside the mask are dropped, so GetTextAlign may return less than was passed in.
  context->state().text_align = align & TA_MASK;
  return previous;
}

UINT GetTextAlign(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->state().text_align : GDI_ERROR;
}

int SetMapMode(HDC dc, int mode) {
  DeviceContext* context = dc_of(dc);
  // Only MM_TEXT is accepted. The coordinate conversions rely on this: they shift by the origins
  // and never scale.
  if (context == nullptr || mode != MM_TEXT) return 0;
  int previous = context->state().map_mode;
  context->state().map_mode = mode;
  return previous;
}

int GetMapMode(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->state().map_mode : 0;
}

int SetROP2(HDC dc, int mode) {
  DeviceContext* context = dc_of(dc);
  // The range test relies on the R2 codes being consecutive from R2_BLACK to R2_WHITE.
  if (context == nullptr || mode < R2_BLACK || mode > R2_WHITE) return 0;
  int previous = context->state().rop2;
  context->state().rop2 = mode;
  return previous;
}

int GetROP2(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->state().rop2 : 0;
}

int SetStretchBltMode(HDC dc, int mode) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = context->state().stretch_mode;
  context->state().stretch_mode = mode;
  return previous;
}

int GetStretchBltMode(HDC dc) {
  DeviceContext* context = dc_of(dc);
  return context ? context->state().stretch_mode : 0;
}

// ---- origins ----

static BOOL set_point(HDC dc, POINT zqw::gdi::DcState::*member, int x, int y, LPPOINT old) {
  // The pointer to member picks which origin of the state is replaced, so the window, viewport and
  // brush setters share this code.
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return FALSE;
  POINT& value = context->state().*member;
  // The old value must be copied out before the assignment overwrites it; callers that do not need
  // it pass null.
  if (old) *old = value;
  value = POINT{x, y};
  return TRUE;
}

static BOOL get_point(HDC dc, POINT zqw::gdi::DcState::*member, LPPOINT out) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || out == nullptr) return FALSE;
  *out = context->state().*member;
  return TRUE;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return set_point(dc, &zqw::gdi::DcState::window_origin, x, y, old);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return get_point(dc, &zqw::gdi::DcState::window_origin, origin); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return set_point(dc, &zqw::gdi::DcState::viewport_origin, x, y, old);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return get_point(dc, &zqw::gdi::DcState::viewport_origin, origin); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return FALSE;
  POINT& origin = context->state().viewport_origin;
  if (old) *old = origin;
  // Moves relative to the present origin: from (10, 20), an offset of (5, -5) gives (15, 15).
  origin.x += dx;
  origin.y += dy;
  return TRUE;
}
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return set_point(dc, &zqw::gdi::DcState::brush_origin, x, y, old);
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
  DeviceContext* context = dc_of(dc);
  // A null array is accepted when there is nothing to convert. Points are converted in place, so
  // the caller's originals are lost.
  if (context == nullptr || (points == nullptr && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = context->ToDevice(points[i]);
  return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || (points == nullptr && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = context->ToLogical(points[i]);
  return TRUE;
}

// ---- clipping ----

int GetClipBox(HDC dc, LPRECT rect) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || rect == nullptr) return ERROR;
  // The box is in device coordinates. An empty one is handed out as all zeros instead of being
  // shifted by the origins, and the region type is taken from the device box.
  const RECT box = context->ClipBox();
  *rect = zqw::gdi::IsEmpty(box) ? RECT{0, 0, 0, 0} : context->ToLogical(box);
  return region_type(box);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return ERROR;
  // The rectangle is converted with the origins in force now and kept in device coordinates, so
  // moving an origin later does not move the clip.
  context->IntersectClip(context->ToDevice(RECT{left, top, right, bottom}));
  return region_type(context->ClipBox());
}

BOOL PtVisible(HDC dc, int x, int y) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr) return FALSE;
  const POINT p = context->ToDevice(POINT{x, y});
  const RECT box = context->ClipBox();
  // The right and bottom edges lie outside: in a box from 0 to 10, 9 is visible and 10 is not.
  return p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom;
}

BOOL RectVisible(HDC dc, const RECT* rect) {
  DeviceContext* context = dc_of(dc);
  if (context == nullptr || rect == nullptr) return FALSE;
  return zqw::gdi::IsEmpty(zqw::gdi::Intersect(context->ToDevice(*rect), context->ClipBox())) ? FALSE : TRUE;
}

// ---- arithmetic ----

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // Widened before multiplying, since the product of two ints can need up to 63 bits.
  long long product = static_cast<long long>(a) * b;
  // c is widened before it is negated because -INT_MIN does not fit an int.
  long long half = (c > 0 ? c : -static_cast<long long>(c)) / 2;
  // Round half away from zero: move the product away from zero by half the divisor, then let
  // the division truncate toward zero.
  long long adjusted = product + (product < 0 ? -half : half);
  // For -5 * 1 / 2 the half is 1, the product moves from -5 to -6, and the division gives -3.
  long long result = adjusted / c;
  // A quotient outside int gives -1, the same value as a zero divisor, so a caller cannot tell it
  // from a true result of -1.
  if (result > INT_MAX || result < INT_MIN) return -1;
  return static_cast<int>(result);
}

}  // extern "C"
