// Capture: a window as it looks, rendered afresh. The whole tree of its top-level window is
// invalidated (frames too) and painted at once; the open pop-ups the window owns (a dropped
// list) are painted and laid over it; the window's part of the image is the result.
#include <algorithm>
#include <vector>

#include "user/Painting.h"
#include "user/Window.h"
#include "win/capture.h"
#include "win/rect.h"

namespace zqw::user {

namespace {

void repaint_tree(Window* root) {
  RedrawWindow(root->handle, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The image of `w` (its window rectangle), with the owned pop-ups over it.
draw::WindowImagePtr render(Window* w) {
  Window* root = RootOf(w);
  repaint_tree(root);
  if (w->destroyed || root->destroyed) return nullptr;
  const int width = std::max(1, w->Width()), height = std::max(1, w->Height());
  draw::WindowImagePtr image = draw::NewWindowImage(width, height);
  const RECT in_root = RectInRoot(w);
  draw::DrawWindowImage(image.get(), SurfaceOf(root), -in_root.left, -in_root.top);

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
    draw::DrawWindowImage(image.get(), SurfaceOf(popup), r.left - screen.left, r.top - screen.top);
  }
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
  zqw::draw::WindowImagePtr image = render(w);
  if (!image) return FALSE;
  return zqw::draw::WriteWindowImageToPng(image.get(), path);
}

HBITMAP ZqwCaptureWindowToBitmap(HWND window) {
  Window* w = capturable(window);
  if (w == nullptr) return nullptr;
  zqw::draw::WindowImagePtr image = render(w);
  if (!image) return nullptr;
  return zqw::draw::BitmapOfWindowImage(image.get());
}

}  // extern "C"
