// The images that top-level windows paint into, as the window system sees them: opaque
// values made, drawn on and written by the drawing half. The window system itself never
// touches pixels, so it runs (creating, moving and destroying windows, routing messages)
// without the drawing library until something is painted or captured.
#pragma once

#include <memory>
#include <string>

#include "win/gdi.h"
#include "win/input.h"

namespace zqw::draw {

struct WindowImage;  // defined by the drawing half (draw/WindowImageSurface.h)

void ReleaseWindowImage(WindowImage* image);
struct WindowImageRelease {
  void operator()(WindowImage* image) const { ReleaseWindowImage(image); }
};
using WindowImagePtr = std::unique_ptr<WindowImage, WindowImageRelease>;

// A white image of width x height pixels (at least 1 x 1); never NULL.
WindowImagePtr NewWindowImage(int width, int height);
bool WindowImageHasSize(const WindowImage* image, int width, int height);
// A window DC on `image`: logical (0,0) at image pixel `origin`, drawing clipped to `clip`
// (image pixels). Free it with DeleteDC (or ReleaseDC through the window system).
HDC CreateWindowImageDC(WindowImage* image, POINT origin, RECT clip);
// Paints `source` onto `target` with its top-left corner at (x, y) of `target`.
void DrawWindowImage(WindowImage* target, const WindowImage* source, int x, int y);
BOOL WriteWindowImageToPng(WindowImage* image, LPCSTR path);
// A new 32-bit bitmap holding the image's pixels.
HBITMAP BitmapOfWindowImage(WindowImage* image);

// The input source of a real display (X11) for the window system; NULL with the reason when
// this build has none or the display cannot be opened.
std::unique_ptr<InputSource> OpenDisplaySource(std::string& why);

}  // namespace zqw::draw
