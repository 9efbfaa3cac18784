// GetTextExtentExPointA: the widths of every beginning of a text in one pass, so that a caller
// that breaks lines finds where a width is reached without measuring each beginning anew.
#include "gdi/DeviceContext.h"
#include "win/gdi.h"

using namespace zqw::gdi;

extern "C" {

BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int max_extent, LPINT fit, LPINT extents, LPSIZE size) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  const TextFace& face = context->Face();
  // Rounded once per beginning from the running sum, exactly as a whole string is rounded.
  long long units = 0;
  int fitting = 0;
  bool still_fits = true;
  for (int i = 0; i < count; ++i) {
    units += face.advance_units(static_cast<unsigned char>(text[i]));
    const int width = RoundUnits(units);
    if (extents) extents[i] = width;
    if (still_fits && width <= max_extent) ++fitting;
    else still_fits = false;
  }
  if (fit) *fit = fitting;
  size->cx = RoundUnits(units);
  size->cy = face.metrics().tmHeight;
  return TRUE;
}

}  // extern "C"
