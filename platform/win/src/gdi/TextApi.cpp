// TextOut, ExtTextOut and text measuring.
#include <algorithm>
#include <cstring>
#include <string>

#include "gdi/DeviceContext.h"
#include "gdi/TextRun.h"
#include "win/gdi.h"

using namespace zqw::gdi;

namespace {

// The top-left of the row of cells for a reference point, decoded with masks: TA_CENTER (6)
// contains the TA_RIGHT bit and TA_BASELINE (24) the TA_BOTTOM bit.
POINT cell_origin(UINT align, POINT reference, int width, const TEXTMETRICA& metrics) {
  POINT top_left = reference;
  // TA_LEFT is 0, so left-aligned text takes the default. Centred text 25 wide at x 100 starts at
  // 88, because 25 / 2 gives 12.
  switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: top_left.x -= width; break;
    case TA_CENTER: top_left.x -= width / 2; break;
    default: break;
  }
  switch (align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
    case TA_BOTTOM: top_left.y -= metrics.tmHeight; break;
    // With an ascent of 12 and a reference y of 50 the row's top is 38; DrawTextRun adds the
    // ascent again to find the baseline.
    case TA_BASELINE: top_left.y -= metrics.tmAscent; break;
    default: break;
  }
  return top_left;
}

// The reference point of an output call: the current position with TA_UPDATECP, which then
// moves past the text (left for right-aligned text; centred text leaves it where it is).
POINT reference_point(DeviceContext& dc, int x, int y, int width) {
  DcState& state = dc.state();
  if ((state.text_align & TA_UPDATECP) == 0) return POINT{x, y};
  // Copied before the move below, so this text starts at the old position and the next one at the
  // new. The caller's x and y are ignored here.
  POINT reference = state.position;
  switch (state.text_align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: state.position.x -= width; break;
    case TA_CENTER: break;
    default: state.position.x += width; break;
  }
  return reference;
}

std::string_view text_of(LPCSTR text, int count) {
  // A negative count gives an empty text; a terminating NUL is not looked for.
  if (text == nullptr || count <= 0) return {};
  return std::string_view(text, static_cast<size_t>(count));
}

}  // namespace

extern "C" {

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr || (text == nullptr && count > 0)) return FALSE;
  const std::string_view run_text = text_of(text, count);
  const TextFace& face = context->Face();
  const int width = face.width(run_text);
  // This call may move the current position, so it is made once per output call, and the move
  // stays even when drawing fails.
  const POINT reference = reference_point(*context, x, y, width);
  const POINT logical = cell_origin(context->state().text_align, reference, width, face.metrics());
  TextRun run;
  run.text = run_text;
  // Alignment is worked out in logical units, and only the finished corner is converted to device
  // coordinates.
  run.cell_top_left = context->ToDevice(logical);
  run.opaque = context->state().back_mode == OPAQUE;
  return DrawTextRun(*context, run) ? TRUE : FALSE;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr || (text == nullptr && count > 0)) return FALSE;
  bool ok = true;
  std::optional<RECT> clip;
  if (rect != nullptr) {
    const RECT device = context->ToDevice(*rect);
    // The fill uses the background colour whatever the background mode is, and it also happens for
    // a call without text.
    if (options & ETO_OPAQUE) ok = FillDeviceRect(*context, device, context->state().back_colour);
    if (options & ETO_CLIPPED) clip = device;
  }
  // Returning here leaves the current position untouched when only a rectangle was asked for.
  if (count == 0) return ok ? TRUE : FALSE;
  const std::string_view run_text(text, count);
  const TextFace& face = context->Face();
  int width = face.width(run_text);
  // The caller's spacing replaces the measured width, so alignment and the current position follow
  // it: for dx {10, 8, 12} the width is 30, and right-aligned text at x 100 starts at 70.
  if (dx != nullptr) {
    width = 0;
    for (UINT i = 0; i < count; ++i) width += dx[i];
  }
  const POINT reference = reference_point(*context, x, y, width);
  const POINT logical = cell_origin(context->state().text_align, reference, width, face.metrics());
  const POINT device = context->ToDevice(logical);
  // With an opaque rectangle the cells are already filled; otherwise the background mode says.
  const bool opaque = context->state().back_mode == OPAQUE && !(rect && (options & ETO_OPAQUE));
  if (dx == nullptr) {
    TextRun run{run_text, device, -1, opaque, clip};
    return DrawTextRun(*context, run) && ok ? TRUE : FALSE;
  }
  int offset = 0;
  for (UINT i = 0; i < count; ++i) {
    // Each character is a run of its own; with dx {10, 8, 12} they start 0, 10 and 18 to the right
    // of the first cell.
    TextRun run{run_text.substr(i, 1), POINT{device.x + offset, device.y}, -1, opaque, clip};
    // DrawTextRun stands before `&& ok`, so one failure does not keep the remaining characters
    // from being drawn.
    ok = DrawTextRun(*context, run) && ok;
    offset += dx[i];
  }
  return ok ? TRUE : FALSE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  const TextFace& face = context->Face();
  size->cx = face.width(text_of(text, count));
  // The height comes from the font alone, so an empty text measures 0 wide but a full row high.
  size->cy = face.metrics().tmHeight;
  return TRUE;
}

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr || metrics == nullptr) return FALSE;
  *metrics = context->Face().metrics();
  return TRUE;
}

int GetTextFaceA(HDC dc, int size, LPSTR face) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr) return 0;
  const std::string& name = context->Face().face_name();
  // This count includes the terminating NUL, while the count returned after copying does not.
  if (face == nullptr) return static_cast<int>(name.size()) + 1;
  if (size <= 0) return 0;
  // One byte is kept for the NUL: a size of 4 turns "Arial" into "Ari" and returns 3.
  const size_t copied = std::min(name.size(), static_cast<size_t>(size - 1));
  std::memcpy(face, name.data(), copied);
  face[copied] = '\0';
  return static_cast<int>(copied);
}

}  // extern "C"
