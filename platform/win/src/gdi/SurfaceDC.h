// The window system's way into the drawing half: a device context over a Cairo surface that
// the window system owns (the screen image of its window tree).
//
// The window system paints each window through such a DC, seeded with the window's origin on
// the surface and clipped to the part of the surface the window may paint, and captures the
// surface to PNG itself. Internal to platform/win (include it as "gdi/SurfaceDC.h"); exported
// only so that tests can make window DCs without a window system.
#pragma once

#include <cairo.h>

#include "win/gdi.h"

namespace zqw::gdi {

// A window DC drawing on `surface` (not owned: it must outlive the DC). Logical (0,0) maps to
// surface pixel `origin`; drawing is clipped to `clip`, given in surface pixels. The DC has the
// default attributes of a new DC (BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT, black text on white,
// OPAQUE, MM_TEXT) at 96 dpi; no bitmap can be selected into it. Free it with DeleteDC.
// NULL when the surface is null or in an error state.
ZQW_PLATFORM_API HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, RECT clip);

// Narrows the clip of a DC made by CreateSurfaceDC further (e.g. to a window's update
// rectangle), in surface pixels; the base state of the DC keeps it. FALSE for another DC.
ZQW_PLATFORM_API BOOL RestrictSurfaceDC(HDC dc, RECT clip);

// The surface a DC draws on (a window DC's, or the bitmap selected into a memory DC); NULL
// for a printer DC outside a page or an invalid handle. Not a new reference.
ZQW_PLATFORM_API cairo_surface_t* SurfaceOfDC(HDC dc);

}  // namespace zqw::gdi
