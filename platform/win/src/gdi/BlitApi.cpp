// BitBlt, StretchBlt, PatBlt and TransparentBlt.
//
// The source block is first copied out of its surface (so a DC may blit onto itself),
// converting monochrome and colour as GDI does and, for TransparentBlt, turning the key colour
// transparent on the unscaled source pixels. The piece is then scaled onto the destination:
// SRCCOPY and the keyed copy through Cairo (which also works on PDF), every other raster
// operation pixel by pixel on image surfaces with the ternary function the ROP code encodes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "gdi/DeviceContext.h"
#include "win/gdi.h"

using namespace zqw::gdi;

namespace {

uint32_t* row_of(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

uint32_t pixel_of(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

// The ternary raster function: bit (P<<2 | S<<1 | D) of `index` is the result for those inputs,
// applied to all 24 colour bits at once.
uint32_t rop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t result = 0;
  for (int term = 0; term < 8; ++term) {
    if (!((index >> term) & 1)) continue;
    result |= ((term & 4) ? p : ~p) & ((term & 2) ? s : ~s) & ((term & 1) ? d : ~d);
  }
  return result & 0x00FFFFFFu;
}

bool uses_source(DWORD rop) {
  const uint8_t index = static_cast<uint8_t>(rop >> 16);
  // Independent of S when swapping the S bit never changes the result.
  return ((index >> 2) & 0x33) != (index & 0x33);
}

struct Block {
  RECT rect;  // normalised, device coordinates
  bool mirror_x = false;
  bool mirror_y = false;
};

Block normalise(int x, int y, int cx, int cy, const DeviceContext& dc) {
  const POINT a = dc.ToDevice(POINT{x, y});
  Block block;
  block.rect = RECT{std::min(a.x, a.x + cx), std::min(a.y, a.y + cy), std::max(a.x, a.x + cx), std::max(a.y, a.y + cy)};
  block.mirror_x = cx < 0;
  block.mirror_y = cy < 0;
  return block;
}

// Copies a source block into a new surface: colour, or with the key colour transparent
// (ARGB, alpha 0 and black), converting between monochrome and colour for the destination.
SurfacePtr copy_piece(DeviceContext& src, const RECT& block, DeviceContext& dst, std::optional<COLORREF> key) {
  cairo_surface_t* surface = src.ImageSurface();
  if (surface == nullptr) return nullptr;
  const int width = block.right - block.left, height = block.bottom - block.top;
  SurfacePtr piece(cairo_image_surface_create(key ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(piece.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(surface);
  const bool source_mono = src.kind() == DcKind::Memory && src.state().bitmap && src.state().bitmap->monochrome;
  const bool target_mono = dst.kind() == DcKind::Memory && dst.state().bitmap && dst.state().bitmap->monochrome;
  const uint32_t dst_text = pixel_of(dst.state().text_colour), dst_back = pixel_of(dst.state().back_colour);
  const uint32_t src_back = pixel_of(src.state().back_colour);
  const uint32_t key_pixel = key ? pixel_of(*key) : 0;
  const int surface_width = cairo_image_surface_get_width(surface);
  const int surface_height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    uint32_t* out = row_of(piece.get(), y);
    const POINT origin = src.DeviceToSurface(POINT{block.left, block.top + y});
    for (int x = 0; x < width; ++x) {
      const int sx = origin.x + x, sy = origin.y;
      uint32_t pixel = 0x00FFFFFFu;  // outside the source: white
      if (sx >= 0 && sy >= 0 && sx < surface_width && sy < surface_height)
        pixel = row_of(surface, sy)[sx] & 0x00FFFFFFu;
      if (key) {
        out[x] = pixel == key_pixel ? 0u : (0xFF000000u | pixel);
        continue;
      }
      if (source_mono && !target_mono) pixel = pixel ? dst_back : dst_text;
      else if (!source_mono && target_mono) pixel = pixel == src_back ? 0x00FFFFFFu : 0u;
      out[x] = pixel;
    }
  }
  cairo_surface_mark_dirty(piece.get());
  return piece;
}

cairo_filter_t filter_for(int stretch_mode) {
  return stretch_mode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST;
}

// Paints `piece` scaled into the destination block. On a printed document the piece is drawn
// from the document's kept copy of the same pixels, so that the file holds it once however
// often it is drawn; the copy's border stands in for the padded edges.
void paint_piece(cairo_t* cr, cairo_surface_t* piece, const Block& to, bool mirror_x, bool mirror_y,
                 cairo_filter_t filter, cairo_operator_t op, SharedImages* shared = nullptr, int page = 0) {
  const int piece_width = cairo_image_surface_get_width(piece);
  const int piece_height = cairo_image_surface_get_height(piece);
  const RECT& r = to.rect;
  const double width = r.right - r.left, height = r.bottom - r.top;
  CairoSaved saved(cr);
  cairo_rectangle(cr, r.left, r.top, width, height);
  cairo_clip(cr);
  cairo_translate(cr, mirror_x ? r.right : r.left, mirror_y ? r.bottom : r.top);
  cairo_scale(cr, (mirror_x ? -width : width) / piece_width, (mirror_y ? -height : height) / piece_height);
  const SharedImages::Use use = shared ? shared->Padded(piece, page) : SharedImages::Use{};
  cairo_surface_t* padded = use.padded;
  if (padded == nullptr) {
    cairo_set_source_surface(cr, piece, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, op);
    cairo_paint(cr);
    return;
  }
  PaintKept(cr, use, filter, op, cairo_image_surface_get_format(piece) == CAIRO_FORMAT_RGB24);
}

// Applies a raster operation pixel by pixel over the destination block (clipped), with the
// source already scaled to the block's size (or none) and the brush colour as the pattern.
bool raster_operation(DeviceContext& dst, const Block& to, cairo_surface_t* scaled_source, DWORD rop) {
  cairo_surface_t* surface = dst.ImageSurface();
  if (surface == nullptr) return false;
  cairo_t* cr = dst.Cairo();
  if (cr) cairo_surface_flush(surface);
  const RECT area = Intersect(to.rect, dst.ClipBox());
  if (IsEmpty(area)) return true;
  const uint8_t index = static_cast<uint8_t>(rop >> 16);
  const uint32_t pattern =
      dst.state().brush && !dst.state().brush->hollow ? pixel_of(dst.state().brush->effective_colour()) : 0;
  const int surface_width = cairo_image_surface_get_width(surface);
  const int surface_height = cairo_image_surface_get_height(surface);
  for (int y = area.top; y < area.bottom; ++y) {
    const POINT start = dst.DeviceToSurface(POINT{area.left, y});
    if (start.y < 0 || start.y >= surface_height) continue;
    uint32_t* row = row_of(surface, start.y);
    const uint32_t* source_row = scaled_source ? row_of(scaled_source, y - to.rect.top) : nullptr;
    for (int x = area.left; x < area.right; ++x) {
      const int px = start.x + (x - area.left);
      if (px < 0 || px >= surface_width) continue;
      const uint32_t s = source_row ? source_row[x - to.rect.left] & 0x00FFFFFFu : 0;
      row[px] = rop3(index, pattern, s, row[px] & 0x00FFFFFFu);
    }
  }
  cairo_surface_mark_dirty(surface);
  dst.Drawn();
  return true;
}

bool blit(HDC dst_handle, int x, int y, int cx, int cy, HDC src_handle, int sx, int sy, int scx, int scy, DWORD rop,
          std::optional<COLORREF> key) {
  DeviceContext* dst = DeviceContext::FromHandle(dst_handle);
  if (dst == nullptr) return false;
  const Block to = normalise(x, y, cx, cy, *dst);
  if (IsEmpty(to.rect)) return true;
  DrawRecord record;
  record.kind = DrawKind::Blit;
  record.rect = to.rect;
  record.flags = key ? 0u : rop;
  record.back_colour = key ? *key : 0;

  if (!key && !uses_source(rop)) {
    dst->Record(record);
    const uint8_t index = static_cast<uint8_t>(rop >> 16);
    if (index == 0x00 || index == 0xFF || rop == PATCOPY) {
      cairo_t* cr = dst->Cairo();
      if (cr == nullptr) return false;
      COLORREF colour = index == 0x00   ? RGB(0, 0, 0)
                        : index == 0xFF ? RGB(255, 255, 255)
                                        : dst->state().brush->effective_colour();
      if (rop == PATCOPY && dst->state().brush->hollow) return true;
      {
        CairoSaved saved(cr);
        SetSourceColour(cr, colour);
        cairo_rectangle(cr, to.rect.left, to.rect.top, to.rect.right - to.rect.left, to.rect.bottom - to.rect.top);
        cairo_fill(cr);
      }
      dst->Drawn();
      return true;
    }
    return raster_operation(*dst, to, nullptr, rop);
  }

  DeviceContext* src = DeviceContext::FromHandle(src_handle);
  if (src == nullptr) return false;
  const Block from = normalise(sx, sy, scx, scy, *src);
  if (IsEmpty(from.rect)) return false;
  dst->Record(record);
  SurfacePtr piece = copy_piece(*src, from.rect, *dst, key);
  if (!piece) return false;
  // Mirroring applies when exactly one of the two blocks has a negative size; TransparentBlt
  // never mirrors.
  const bool mirror_x = !key && (to.mirror_x != from.mirror_x);
  const bool mirror_y = !key && (to.mirror_y != from.mirror_y);
  const cairo_filter_t filter = filter_for(dst->state().stretch_mode);

  if (key || rop == SRCCOPY) {
    cairo_t* cr = dst->Cairo();
    if (cr == nullptr) return false;
    paint_piece(cr, piece.get(), to, mirror_x, mirror_y, filter, key ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE,
                dst->DocumentImages(), dst->PageNumber());
    dst->Drawn();
    return true;
  }
  // Other operations combine with the destination's pixels: scale the source to the block first.
  const int width = to.rect.right - to.rect.left, height = to.rect.bottom - to.rect.top;
  SurfacePtr scaled(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(scaled.get()) != CAIRO_STATUS_SUCCESS) return false;
  {
    CairoPtr cr(cairo_create(scaled.get()));
    Block local{RECT{0, 0, width, height}};
    paint_piece(cr.get(), piece.get(), local, mirror_x, mirror_y, filter, CAIRO_OPERATOR_SOURCE);
  }
  cairo_surface_flush(scaled.get());
  return raster_operation(*dst, to, scaled.get(), rop);
}

}  // namespace

extern "C" {

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
  return blit(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop, std::nullopt) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop) {
  return blit(dst, x, y, cx, cy, src, sx, sy, scx, scy, rop, std::nullopt) ? TRUE : FALSE;
}

BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop) {
  if (uses_source(rop)) return FALSE;
  return blit(dc, x, y, cx, cy, nullptr, 0, 0, 0, 0, rop, std::nullopt) ? TRUE : FALSE;
}

BOOL TransparentBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                    UINT transparent) {
  if (cx < 0 || cy < 0 || scx < 0 || scy < 0) return FALSE;
  return blit(dst, x, y, cx, cy, src, sx, sy, scx, scy, SRCCOPY, Opaque(transparent)) ? TRUE : FALSE;
}

}  // extern "C"
