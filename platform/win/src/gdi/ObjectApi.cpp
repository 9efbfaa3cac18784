// GDI objects through their handles: creation, selection, description and deletion.
#include <algorithm>
#include <cstring>

#include "gdi/DeviceContext.h"
#include "gdi/Objects.h"
#include "win/gdi.h"

using namespace zqw::gdi;

namespace {

// Returns the byte count GetObjectA hands back. A null buffer is a size query and yields the full
// struct size whatever `size` says, so that test comes first. Otherwise the copy stops at the
// smaller of `size` and the struct: asking for 4 bytes writes 4 and returns 4, while a larger
// buffer is left untouched past the struct.
template <typename T>
int copy_out(const T& value, int size, LPVOID buffer) {
  if (buffer == nullptr) return static_cast<int>(sizeof(T));
  if (size <= 0) return 0;
  const size_t bytes = std::min(static_cast<size_t>(size), sizeof(T));
  std::memcpy(buffer, &value, bytes);
  return static_cast<int>(bytes);
}

}  // namespace

extern "C" {

// Stock caches by index, so repeated calls with one index return the same handle.
HGDIOBJ GetStockObject(int index) {
  auto object = Stock(index);
  return object ? object->handle() : nullptr;
}

// Both handles are resolved before anything changes, so a bad one leaves the context as it was.
// The caller needs the returned handle to select the old object back, because DeleteObject refuses
// one that is still selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  auto selected = Lookup(object);
  if (context == nullptr || !selected) return nullptr;
  auto previous = context->Select(selected);
  return previous ? previous->handle() : nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr) return nullptr;
  const DcState& state = context->state();
  switch (type) {
    case OBJ_FONT: return state.font ? state.font->handle() : nullptr;
    case OBJ_PEN: return state.pen ? state.pen->handle() : nullptr;
    case OBJ_BRUSH: return state.brush ? state.brush->handle() : nullptr;
    case OBJ_BITMAP: return state.bitmap ? state.bitmap->handle() : nullptr;
    default: return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  auto found = Lookup(object);
  if (!found) return FALSE;
  // Tested before the selection count, so a stock object reports success even while selected, and
  // stays registered.
  if (found->stock) return TRUE;
  if (found->owned_elsewhere || found->current_selections > 0) return FALSE;
  // `found` still shares ownership here, so the object outlives its registry entry at least until
  // this function returns.
  Unregister(object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  auto found = Lookup(object);
  if (!found) return 0;
  switch (found->kind) {
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
  }
  return 0;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  auto found = Lookup(object);
  if (!found) return 0;
  switch (found->kind) {
    // Reports the font as requested at creation, not the face that was realized for it.
    case ObjectKind::Font: return copy_out(static_cast<FontObject&>(*found).requested, size, buffer);
    case ObjectKind::Pen: {
      const auto& pen = static_cast<PenObject&>(*found);
      // A pen has one width, carried in the x of the POINT; y is set to 0.
      return copy_out(LOGPEN{static_cast<UINT>(pen.style), POINT{pen.width, 0}, pen.colour}, size, buffer);
    }
    case ObjectKind::Brush: {
      const auto& brush = static_cast<BrushObject&>(*found);
      return copy_out(LOGBRUSH{brush.hollow ? static_cast<UINT>(BS_NULL) : static_cast<UINT>(BS_SOLID),
                               brush.effective_colour(), 0},
                      size, buffer);
    }
    case ObjectKind::Bitmap: {
      const auto& bitmap = static_cast<BitmapObject&>(*found);
      BITMAP info{};
      info.bmType = 0;
      info.bmWidth = bitmap.width;
      info.bmHeight = bitmap.height;
      info.bmPlanes = 1;
      info.bmBitsPixel = bitmap.monochrome ? 1 : 32;
      // Monochrome rows are reported as 1 bit per pixel padded to 16-bit words: width 17 gives (17
      // + 15) / 16 = 2 words, 4 bytes. Colour rows take 4 bytes per pixel, so 68. This describes
      // the bitmap to the caller, as the surface itself is RGB24 in both cases.
      info.bmWidthBytes = bitmap.monochrome ? ((bitmap.width + 15) / 16) * 2 : bitmap.width * 4;
      info.bmBits = nullptr;
      return copy_out(info, size, buffer);
    }
  }
  return 0;
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (font == nullptr) return nullptr;
  auto object = std::make_shared<FontObject>();
  object->requested = *font;
  // The face name is at most 31 characters and always terminated, whatever the caller put in.
  object->requested.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(Register(object));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strike_out, DWORD char_set, DWORD out_precision, DWORD clip_precision, DWORD quality,
                  DWORD pitch_and_family, LPCSTR face) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  // Compared with 0 before narrowing: a plain cast to BYTE would turn 256 into 0 and lose the
  // flag.
  font.lfItalic = static_cast<BYTE>(italic != 0);
  font.lfUnderline = static_cast<BYTE>(underline != 0);
  font.lfStrikeOut = static_cast<BYTE>(strike_out != 0);
  font.lfCharSet = static_cast<BYTE>(char_set);
  font.lfOutPrecision = static_cast<BYTE>(out_precision);
  font.lfClipPrecision = static_cast<BYTE>(clip_precision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  // Copies at most LF_FACESIZE - 1 characters into a zeroed struct, so the name stays terminated.
  // A null face leaves it empty, and the family then comes from the pitch and family byte.
  if (face) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&font);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  // Only the style bits are checked and kept; other bits in `style` are dropped without an error.
  const int base = style & PS_STYLE_MASK;
  if (base > PS_INSIDEFRAME) return nullptr;
  auto pen = std::make_shared<PenObject>();
  pen->style = base;
  // A negative width becomes 0, so -3 and 0 make the same pen.
  pen->width = std::max(0, width);
  pen->colour = Opaque(colour);
  return static_cast<HPEN>(Register(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (pen == nullptr) return nullptr;
  // Only the x of the width is read. The style passes through the same check as in CreatePen.
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto brush = std::make_shared<BrushObject>();
  brush->colour = Opaque(colour);
  return static_cast<HBRUSH>(Register(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  // Hands out the shared stock brush, ignoring lbColor. Deleting it succeeds and does nothing, so
  // callers may treat it like a brush of their own.
  if (brush->lbStyle == BS_NULL) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  // Other styles, such as hatched or pattern brushes, are refused rather than approximated by a
  // solid one.
  if (brush->lbStyle != BS_SOLID) return nullptr;
  return CreateSolidBrush(brush->lbColor);
}

}  // extern "C"
