/*
 * Wraps a caller's Cairo surface in a registered DeviceContext and hands out its handle, from
 * which the other functions find the context again.
 */
#include "gdi/SurfaceDC.h"

#include "gdi/DeviceContext.h"

namespace zqw::gdi {

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, RECT clip) {
  if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  auto dc = std::make_unique<DeviceContext>(DcKind::Window, 96);
  // The target is set while `dc` still owns the context; the move empties it.
  dc->SetWindowTarget(surface, origin, clip);
  return DeviceContext::Register(std::move(dc));
}

BOOL RestrictSurfaceDC(HDC dc, RECT clip) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  return context && context->RestrictWindowClip(clip) ? TRUE : FALSE;
}

cairo_surface_t* SurfaceOfDC(HDC dc) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  return context ? context->Surface() : nullptr;
}

}  // namespace zqw::gdi
