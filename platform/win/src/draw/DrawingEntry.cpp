// The drawing library's entry: the window system's calls are kept for WindowSystemForwarders,
// and the table of the library's own functions is handed back.
#include "draw/DrawingEntry.h"

#include "draw/DrawingLibrary.h"
#include "gdi/SurfaceDC.h"

namespace zqw::draw {

namespace {

// Null until open accepts a table, and WindowSystem() dereferences it unchecked, so nothing here
// may reach the window system before then. Only the pointer is kept: the caller's table must stay
// alive and in place as long as the drawing library is used.
const WindowSystemCalls* window_system = nullptr;

DrawingCalls make_calls() {
  DrawingCalls calls{};
  calls.version = kDrawingInterfaceVersion;
  calls.size = sizeof(DrawingCalls);
// The leading :: selects the exported C function, and the assignment compiles only while its
// signature matches the member generated from the same list entry.
#define ZQW_DRAWING_CALL_ENTRY(result, name, parameters, arguments) calls.name = &::name;
  ZQW_DRAWING_C_CALLS(ZQW_DRAWING_CALL_ENTRY)
#undef ZQW_DRAWING_CALL_ENTRY
  calls.CreateFixedMetricsDC = &zqw::CreateFixedMetricsDC;
  calls.IsFixedMetricsDC = &zqw::IsFixedMetricsDC;
  calls.DrawRecords = &zqw::DrawRecords;
  calls.ClearDrawRecords = &zqw::ClearDrawRecords;
  calls.SetDefaultFixedMetrics = &zqw::SetDefaultFixedMetrics;
  calls.CreateSurfaceDC = &gdi::CreateSurfaceDC;
  calls.RestrictSurfaceDC = &gdi::RestrictSurfaceDC;
  calls.SurfaceOfDC = &gdi::SurfaceOfDC;
  calls.NewWindowImage = &NewWindowImage;
  calls.ReleaseWindowImage = &ReleaseWindowImage;
  calls.WindowImageHasSize = &WindowImageHasSize;
  calls.CreateWindowImageDC = &CreateWindowImageDC;
  calls.DrawWindowImage = &DrawWindowImage;
  calls.WriteWindowImageToPng = &WriteWindowImageToPng;
  calls.BitmapOfWindowImage = &BitmapOfWindowImage;
  calls.OpenDisplaySource = &OpenDisplaySource;
  return calls;
}

const DrawingCalls* open(const WindowSystemCalls* calls_of_window_system) {
  // A refused table leaves window_system as it was. The size test catches a table whose length
  // changed while the version number stayed the same.
  if (calls_of_window_system == nullptr || calls_of_window_system->version != kDrawingInterfaceVersion ||
      calls_of_window_system->size != sizeof(WindowSystemCalls))
    return nullptr;
  window_system = calls_of_window_system;
  // Built once, by the first accepted open. A later open replaces window_system but gets the same
  // table back.
  static const DrawingCalls calls = make_calls();
  return &calls;
}

}  // namespace

const WindowSystemCalls& WindowSystem() { return *window_system; }

}  // namespace zqw::draw

extern "C" __attribute__((visibility("default"))) const zqw::draw::DrawingCalls* ZqwOpenDrawingLibrary(
    const zqw::draw::WindowSystemCalls* window_system) {
  return zqw::draw::open(window_system);
}
