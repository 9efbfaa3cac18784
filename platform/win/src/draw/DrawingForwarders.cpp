// Inside libzqwwin: the drawing functions it exports, each forwarded to the drawing library
// (loaded by the first of them that is called).
#include "draw/DrawingLoader.h"
#include "gdi/SurfaceDC.h"

// The argument list brings its own parentheses, so the StartPage entry becomes a function whose
// body is return zqw::draw::Drawing().StartPage(dc).
#define ZQW_DRAWING_CALL_FORWARDER(result, name, parameters, arguments) \
  extern "C" ZQW_PLATFORM_API result name parameters { return zqw::draw::Drawing().name arguments; }
ZQW_DRAWING_C_CALLS(ZQW_DRAWING_CALL_FORWARDER)
#undef ZQW_DRAWING_CALL_FORWARDER

namespace zqw {

// These C++ functions are not in the X list, so each is kept in step by hand in three places: a
// member of DrawingCalls, an assignment in make_calls and a forwarder here. A forgotten assignment
// still compiles and leaves a null pointer in the table.
HDC CreateFixedMetricsDC(const FixedMetrics& metrics) { return draw::Drawing().CreateFixedMetricsDC(metrics); }
bool IsFixedMetricsDC(HDC dc) { return draw::Drawing().IsFixedMetricsDC(dc); }
std::vector<DrawRecord> DrawRecords(HDC dc) { return draw::Drawing().DrawRecords(dc); }
void ClearDrawRecords(HDC dc) { draw::Drawing().ClearDrawRecords(dc); }
void SetDefaultFixedMetrics(const FixedMetrics* metrics) { draw::Drawing().SetDefaultFixedMetrics(metrics); }

namespace gdi {

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, RECT clip) {
  return draw::Drawing().CreateSurfaceDC(surface, origin, clip);
}
BOOL RestrictSurfaceDC(HDC dc, RECT clip) { return draw::Drawing().RestrictSurfaceDC(dc, clip); }
cairo_surface_t* SurfaceOfDC(HDC dc) { return draw::Drawing().SurfaceOfDC(dc); }

}  // namespace gdi

namespace draw {

WindowImagePtr NewWindowImage(int width, int height) { return Drawing().NewWindowImage(width, height); }
// WindowImage is an incomplete type on this side, so the deleter of WindowImagePtr comes through
// here to have the image deleted where its type is known. An empty WindowImagePtr never calls its
// deleter, so dropping one does not load the drawing library.
void ReleaseWindowImage(WindowImage* image) { Drawing().ReleaseWindowImage(image); }
// Drawing() runs before the image is looked at, so even asking about a null image loads the
// library.
bool WindowImageHasSize(const WindowImage* image, int width, int height) {
  return Drawing().WindowImageHasSize(image, width, height);
}
HDC CreateWindowImageDC(WindowImage* image, POINT origin, RECT clip) {
  return Drawing().CreateWindowImageDC(image, origin, clip);
}
void DrawWindowImage(WindowImage* target, const WindowImage* source, int x, int y) {
  Drawing().DrawWindowImage(target, source, x, y);
}
BOOL WriteWindowImageToPng(WindowImage* image, LPCSTR path) { return Drawing().WriteWindowImageToPng(image, path); }
HBITMAP BitmapOfWindowImage(WindowImage* image) { return Drawing().BitmapOfWindowImage(image); }
// A display that cannot be opened is reported through why, but a drawing library that cannot be
// loaded ends the process inside Drawing().
std::unique_ptr<InputSource> OpenDisplaySource(std::string& why) { return Drawing().OpenDisplaySource(why); }

}  // namespace draw

}  // namespace zqw
