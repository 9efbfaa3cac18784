// CKeyedBitmap: the bitmap is copied into a memory DC and blitted from there, so the drawing
// goes through the same calls on every kind of DC (window, memory, printer). A greyed draw
// first renders a faded grey copy; the key colour stays the key colour in it.
#include "kits/CKeyedBitmap.h"

#include <vector>

namespace {

// A faded grey copy of `source`: each pixel's luminance, lifted halfway towards white; pixels
// of the key colour (if any) are kept as they are so they stay transparent.
bool make_greyed(CBitmap& source, CBitmap& greyed, const COLORREF* key) {
  const CSize size = source.GetBitmapDimension();
  if (size.cx <= 0 || size.cy <= 0) return false;
  std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
  const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(DWORD));
  if (source.GetBitmapBits(bytes, pixels.data()) != bytes) return false;
  // The bits are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
  const DWORD key_pixel = key ? ((GetRValue(*key) << 16) | (GetGValue(*key) << 8) | GetBValue(*key)) : 0;
  for (DWORD& p : pixels) {
    if (key && p == key_pixel) continue;
    const DWORD r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    const DWORD luminance = (r * 299 + g * 587 + b * 114) / 1000;
    const DWORD faded = 128 + luminance / 2;
    p = (faded << 16) | (faded << 8) | faded;
    if (key && p == key_pixel) p ^= 1;  // never turn a visible pixel into the key colour
  }
  if (!greyed.CreateBitmap(size.cx, size.cy, 1, 32, pixels.data())) return false;
  return true;
}

}  // namespace

CSize CKeyedBitmap::GetSize() const { return m_hObject ? GetBitmapDimension() : CSize(0, 0); }

BOOL CKeyedBitmap::DrawStretched(CDC* dc, const CRect& rect, BOOL greyed) {
  if (dc == nullptr || m_hObject == nullptr) return FALSE;
  if (rect.IsRectEmpty()) return TRUE;
  CBitmap grey;
  CBitmap* source = this;
  if (greyed) {
    if (!make_greyed(*this, grey, nullptr)) return FALSE;
    source = &grey;
  }
  const CSize size = source->GetBitmapDimension();
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return FALSE;
  CBitmap* previous = memory.SelectObject(source);
  const int previous_mode = dc->SetStretchBltMode(HALFTONE);
  const BOOL ok =
      dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
  dc->SetStretchBltMode(previous_mode);
  memory.SelectObject(previous);
  return ok;
}

BOOL CKeyedBitmap::DrawTransparent(CDC* dc, int x, int y, int width, int height, COLORREF key, BOOL greyed) {
  if (dc == nullptr || m_hObject == nullptr) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  CBitmap grey;
  CBitmap* source = this;
  if (greyed) {
    if (!make_greyed(*this, grey, &key)) return FALSE;
    source = &grey;
  }
  const CSize size = source->GetBitmapDimension();
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return FALSE;
  CBitmap* previous = memory.SelectObject(source);
  const int previous_mode = dc->SetStretchBltMode(HALFTONE);
  const BOOL ok = dc->TransparentBlt(x, y, width, height, &memory, 0, 0, size.cx, size.cy, key);
  dc->SetStretchBltMode(previous_mode);
  memory.SelectObject(previous);
  return ok;
}

BOOL CKeyedBitmap::DrawTransparent(CDC* dc, const CRect& rect, COLORREF key, BOOL greyed) {
  return DrawTransparent(dc, rect.left, rect.top, rect.Width(), rect.Height(), key, greyed);
}

CKeyedBitmap::~CKeyedBitmap() = default;
