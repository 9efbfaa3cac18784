/*
 * Keeps each window's picture in a Cairo RGB24 surface and lets the window system create, compare,
 * compose and export it through an opaque pointer. An image starts white, is painted through a DC
 * made on it or by copying another image onto it, and is then read out as a PNG file or a bitmap.
 * Text may still be queued when pixels are wanted, so the functions that read them flush the
 * pending glyphs first.
 */
#include "draw/WindowImages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/WindowImageSurface.h"
#include "gdi/PendingGlyphs.h"
#include "gdi/SurfaceDC.h"
#if ZQW_HAVE_X11
#include "x11/X11Source.h"
#endif

namespace zqw::draw {

WindowImagePtr NewWindowImage(int width, int height) {
  WindowImagePtr image(new WindowImage);
  // Zero and negative sizes are raised to 1, so a request for 0 x 20 gives a 1 x 20 surface.
  image->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height)));
  gdi::CairoPtr cr(cairo_create(image->surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  return image;
}

void ReleaseWindowImage(WindowImage* image) { delete image; }

// Compares with the real surface size, without the clamp of NewWindowImage: an image requested as
// 0 x 20 answers false for 0 x 20 and true for 1 x 20.
bool WindowImageHasSize(const WindowImage* image, int width, int height) {
  return image != nullptr && cairo_image_surface_get_width(image->surface.get()) == width &&
         cairo_image_surface_get_height(image->surface.get()) == height;
}

HDC CreateWindowImageDC(WindowImage* image, POINT origin, RECT clip) {
  return image ? gdi::CreateSurfaceDC(image->surface.get(), origin, clip) : nullptr;
}

void DrawWindowImage(WindowImage* target, const WindowImage* source, int x, int y) {
  if (target == nullptr || source == nullptr) return;
  gdi::FlushPendingGlyphs();  // whoever reads a window's pixels reads the words drawn on it
  gdi::CairoPtr cr(cairo_create(target->surface.get()));
  cairo_set_source_surface(cr.get(), source->surface.get(), x, y);
  cairo_paint(cr.get());
}

BOOL WriteWindowImageToPng(WindowImage* image, LPCSTR path) {
  if (image == nullptr || path == nullptr) return FALSE;
  // The queued glyphs must be drawn before Cairo is flushed, or their words would be absent from
  // the file.
  gdi::FlushPendingGlyphs();
  cairo_surface_flush(image->surface.get());
  return cairo_surface_write_to_png(image->surface.get(), path) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}

HBITMAP BitmapOfWindowImage(WindowImage* image) {
  if (image == nullptr) return nullptr;
  gdi::FlushPendingGlyphs();
  cairo_surface_t* surface = image->surface.get();
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (data == nullptr) return nullptr;
  // Packed without row padding, because CreateBitmap reads 32-bit rows as exactly width * 4 bytes.
  // It copies them, so the vector may go when this function returns.
  std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t value = 0;
      // Surface rows lie stride bytes apart, which can exceed width * 4. With width 3, pixel (2,
      // 1) is read at byte stride + 8 and stored at index 5.
      std::memcpy(&value, data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4, 4);
      // The top byte of an RGB24 pixel is unused and its value undefined, so it is cleared.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = value & 0x00FFFFFFu;
    }
  return CreateBitmap(width, height, 1, 32, pixels.data());
}

std::unique_ptr<InputSource> OpenDisplaySource(std::string& why) {
#if ZQW_HAVE_X11
  return x11::OpenX11Source(why);
#else
  why = "this build has no X11 display";
  return nullptr;
#endif
}

}  // namespace zqw::draw
