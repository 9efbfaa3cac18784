// Bitmaps: loading from resources (PNG data), creating, reading and writing pixels, and
// writing a DC's or a bitmap's pixels to a PNG file.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "gdi/DeviceContext.h"
#include "gdi/Objects.h"
#include "gdi/PendingGlyphs.h"
#include "win/gdi.h"
#include "win/resources.h"

using namespace zqw::gdi;

namespace {

// A read position over PNG bytes in memory. It does not own the bytes, which must outlive the
// decoding.
struct PngReader {
  const unsigned char* data;
  size_t size;
  size_t offset = 0;
};

// Delivers exactly the requested length or fails without moving on: with size 100 and offset 90, a
// request for 16 bytes is an error. Because offset never passes size, the subtraction cannot wrap,
// as a sum of offset and length could.
cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->size - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// Decodes PNG bytes into an opaque bitmap surface; any transparency is flattened onto white.
SurfacePtr decode_png(const void* data, size_t size) {
  PngReader reader{static_cast<const unsigned char*>(data), size};
  SurfacePtr decoded(cairo_image_surface_create_from_png_stream(read_png, &reader));
  if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const int width = cairo_image_surface_get_width(decoded.get());
  const int height = cairo_image_surface_get_height(decoded.get());
  SurfacePtr opaque(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(opaque.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  CairoPtr cr(cairo_create(opaque.get()));
  // White goes down first and the picture is blended over it, so a fully transparent pixel ends up
  // white and a half transparent black one mid grey.
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_set_source_surface(cr.get(), decoded.get(), 0, 0);
  cairo_paint(cr.get());
  return opaque;
}

std::shared_ptr<BitmapObject> bitmap_of(HBITMAP handle) { return LookupAs<BitmapObject>(handle, ObjectKind::Bitmap); }

// The stride counts bytes, so it is applied before the cast to pixels. Callers flush the surface
// before using the row and mark it dirty after writing, because Cairo does not notice direct
// access.
uint32_t* row_of(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

}  // namespace

extern "C" {

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name) {
  HRSRC found = FindResourceA(module, name, RT_BITMAP);
  if (found == nullptr) return nullptr;
  const void* data = LockResource(LoadResource(module, found));
  const DWORD size = SizeofResource(module, found);
  if (data == nullptr || size == 0) return nullptr;
  // Decoded once per resource; each load gets its own copy, since a bitmap may be changed.
  static auto* cache = new std::unordered_map<const void*, SurfacePtr>();
  auto& decoded = *cache;
  auto cached = decoded.find(data);
  if (cached == decoded.end()) {
    SurfacePtr surface = decode_png(data, size);
    if (!surface) return nullptr;
    cached = decoded.emplace(data, std::move(surface)).first;
  }
  cairo_surface_t* source = cached->second.get();
  // The cached surface is only a source to copy from. The caller's bitmap is a separate colour
  // one, so drawing on it or deleting it leaves later loads unaffected.
  auto bitmap = MakeBitmap(cairo_image_surface_get_width(source), cairo_image_surface_get_height(source), false);
  if (!bitmap) return nullptr;
  CairoPtr cr(cairo_create(bitmap->surface.get()));
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), source, 0, 0);
  cairo_paint(cr.get());
  return static_cast<HBITMAP>(Register(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy) {
  bool monochrome = false;
  if (dc != nullptr) {
    DeviceContext* context = DeviceContext::FromHandle(dc);
    if (context == nullptr) return nullptr;
    // Only a memory DC that has a monochrome bitmap selected gives a monochrome result; a null DC
    // or another kind of DC gives colour. A handle that is not a DC fails instead of falling back
    // to colour.
    monochrome = context->kind() == DcKind::Memory && context->state().bitmap && context->state().bitmap->monochrome;
  }
  // One zero dimension is enough: 0 x 50 gives a 1 x 1 monochrome bitmap, whatever the DC.
  if (cx == 0 || cy == 0) {
    cx = cy = 1;
    monochrome = true;
  }
  auto bitmap = MakeBitmap(cx, cy, monochrome);
  return bitmap ? static_cast<HBITMAP>(Register(bitmap)) : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  // Only single-plane data of 1 or 32 bits a pixel is taken; other formats give no bitmap.
  if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 32)) return nullptr;
  auto bitmap = MakeBitmap(width, height, bits_per_pixel == 1);
  if (!bitmap) return nullptr;
  if (bits != nullptr) {
    cairo_surface_t* surface = bitmap->surface.get();
    cairo_surface_flush(surface);
    const auto* source = static_cast<const unsigned char*>(bits);
    if (bits_per_pixel == 1) {
      // One-bit rows are padded to whole 16-bit words: width 16 takes 2 bytes, width 17 takes (17
      // + 15) / 16 * 2 = 4.
      const size_t row_bytes = static_cast<size_t>((width + 15) / 16) * 2;
      for (int y = 0; y < height; ++y) {
        uint32_t* row = row_of(surface, y);
        for (int x = 0; x < width; ++x) {
          // The leftmost pixel is the highest bit of its byte, so x = 10 reads byte 1 shifted
          // right by 7 - 2 = 5. A set bit is white, a clear one black.
          const bool white =
              (source[static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1;
          row[x] = white ? 0x00FFFFFFu : 0u;
        }
      }
    } else {
      // The caller's 32-bit rows are packed while the surface's may be padded, so they are copied
      // row by row and not as one block.
      for (int y = 0; y < height; ++y)
        std::memcpy(row_of(surface, y), source + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(width) * 4);
    }
    // The pixels were written behind Cairo's back; this makes it drop anything it holds from
    // before.
    cairo_surface_mark_dirty(surface);
  }
  return static_cast<HBITMAP>(Register(bitmap));
}

LONG GetBitmapBits(HBITMAP handle, LONG bytes, LPVOID bits) {
  auto bitmap = bitmap_of(handle);
  if (!bitmap || bits == nullptr || bytes <= 0) return 0;
  cairo_surface_t* surface = bitmap->surface.get();
  // Queued text has to reach the surface before it is read, and Cairo's own pending drawing after
  // that.
  FlushPendingGlyphs();
  cairo_surface_flush(surface);
  // Counts whole pixels that fit both the buffer and the bitmap: 10 bytes for a 2 x 2 bitmap give
  // 2 pixels and a result of 8. Monochrome bitmaps also come back at four bytes a pixel, although
  // CreateBitmap takes them at one bit.
  const size_t pixels = std::min(static_cast<size_t>(bytes) / 4, static_cast<size_t>(bitmap->width) * bitmap->height);
  auto* out = static_cast<unsigned char*>(bits);
  for (size_t i = 0; i < pixels; ++i) {
    // The running index becomes row and column: with width 3, i = 5 is row 1, column 2. An empty
    // bitmap has no pixels to visit, so the division by width is not reached.
    const uint32_t pixel = row_of(surface, static_cast<int>(i / bitmap->width))[i % bitmap->width] & 0x00FFFFFFu;
    std::memcpy(out + i * 4, &pixel, 4);
  }
  return static_cast<LONG>(pixels * 4);
}

LONG SetBitmapBits(HBITMAP handle, DWORD bytes, const void* bits) {
  auto bitmap = bitmap_of(handle);
  if (!bitmap || bits == nullptr) return 0;
  cairo_surface_t* surface = bitmap->surface.get();
  // Text drawn earlier must land before the new pixels are stored; flushed later, it would appear
  // on top of them.
  FlushPendingGlyphs();
  cairo_surface_flush(surface);
  // Short input replaces only the leading pixels and leaves the rest as they were; extra bytes and
  // a trailing part of a pixel are ignored.
  const size_t pixels = std::min(static_cast<size_t>(bytes) / 4, static_cast<size_t>(bitmap->width) * bitmap->height);
  const auto* in = static_cast<const unsigned char*>(bits);
  for (size_t i = 0; i < pixels; ++i) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, in + i * 4, 4);
    row_of(surface, static_cast<int>(i / bitmap->width))[i % bitmap->width] = pixel & 0x00FFFFFFu;
  }
  cairo_surface_mark_dirty(surface);
  bitmap->Threshold();
  return static_cast<LONG>(pixels * 4);
}

BOOL ZqwWriteDCToPng(HDC dc, LPCSTR path) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr || path == nullptr) return FALSE;
  // Without an image surface behind the DC there are no pixels to write, and the call fails before
  // a file is created.
  cairo_surface_t* surface = context->ImageSurface();
  if (surface == nullptr) return FALSE;
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}

BOOL ZqwWriteBitmapToPng(HBITMAP handle, LPCSTR path) {
  auto bitmap = bitmap_of(handle);
  if (!bitmap || path == nullptr) return FALSE;
  FlushPendingGlyphs();
  cairo_surface_flush(bitmap->surface.get());
  return cairo_surface_write_to_png(bitmap->surface.get(), path) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}

}  // extern "C"
