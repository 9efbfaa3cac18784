// Capture: a window as it looks, rendered afresh. The whole tree of its top-level window is
// invalidated (frames too) and painted at once; the open pop-ups the window owns (a dropped
// list) are painted and laid over it; the window's part of the image is the result.
#include <cstring>
#include <vector>

#include "gdi/CairoHandles.h"
#include "user/Painting.h"
#include "user/Window.h"
#include "win/capture.h"
#include "win/rect.h"

namespace zqw::user {

namespace {

void repaint_tree(Window* root) {
  RedrawWindow(root->handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The image of `w` (its window rectangle), with the owned pop-ups over it.
gdi::SurfacePtr render(Window* w) {
  Window* root = RootOf(w);
  repaint_tree(root);
  if (w->destroyed || root->destroyed) return nullptr;
  const int width = std::max(1, w->Width()), height = std::max(1, w->Height());
  gdi::SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  gdi::CairoPtr cr(cairo_create(image.get()));
  const RECT in_root = RectInRoot(w);
  cairo_set_source_surface(cr.get(), SurfaceOf(root), -in_root.left, -in_root.top);
  cairo_paint(cr.get());

  RECT screen;
  GetWindowRect(w->handle, &screen);
  std::vector<Window*> tops = TopLevelWindows();
  // Bottom first, so the topmost pop-up ends on top.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* popup = *it;
    if (popup == root || popup->destroyed || popup->owner != root || !(popup->style & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(popup->handle, &r);
    RECT overlap;
    if (!IntersectRect(&overlap, &r, &screen)) continue;
    repaint_tree(popup);
    if (popup->destroyed) continue;
    cairo_set_source_surface(cr.get(), SurfaceOf(popup), r.left - screen.left, r.top - screen.top);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(image.get());
  return image;
}

Window* capturable(HWND window) {
  Window* w = Find(window);
  if (w == nullptr || !IsShownOnScreen(w)) return nullptr;
  return w;
}

}  // namespace

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

BOOL ZqwCaptureWindowToPng(HWND window, LPCSTR path) {
  Window* w = capturable(window);
  if (w == nullptr || path == nullptr || *path == '\0') return FALSE;
  zqw::gdi::SurfacePtr image = render(w);
  if (!image) return FALSE;
  return cairo_surface_write_to_png(image.get(), path) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}

HBITMAP ZqwCaptureWindowToBitmap(HWND window) {
  Window* w = capturable(window);
  if (w == nullptr) return nullptr;
  zqw::gdi::SurfacePtr image = render(w);
  if (!image) return nullptr;
  const int width = cairo_image_surface_get_width(image.get());
  const int height = cairo_image_surface_get_height(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t value = 0;
      std::memcpy(&value, data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4, 4);
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = value & 0x00FFFFFFu;
    }
  return CreateBitmap(width, height, 1, 32, pixels.data());
}

}  // extern "C"
