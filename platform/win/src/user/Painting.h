// The update areas of windows and the painting of window trees into their top-level images.
#pragma once

#include "user/Window.h"

namespace zqw::user {

// Adds `area` (client coordinates; NULL = the whole client area) to the window's update area
// and to the overlapped parts of its visible children, so that they repaint after it. A hidden
// window collects nothing.
void InvalidateArea(Window* window, const RECT* area, bool erase);
// Marks the frame for repainting (drawn at the window's next paint).
void InvalidateFrame(Window* window);
// Invalidates the part of `parent`'s client area that `rect` (in parent client coordinates)
// covers, e.g. where a child was before it moved or hid.
void InvalidateParentArea(Window* parent, const RECT& rect);
// Removes `area` (NULL = all) from the update area.
void ValidateArea(Window* window, const RECT* area);
bool NeedsPaint(const Window* window);
// The first window, in tree order (parents before children), that needs painting and matches
// the filter (NULL = any; else the window or its descendants).
Window* NextWindowToPaint(HWND filter);
// Paints the frame of a window that needs it (WM_NCPAINT).
void PaintFrameIfDirty(Window* window);
// The top-level image, made (white) or remade when the window's size changed.
draw::WindowImage* SurfaceOf(Window* root);
// Sends WM_PAINT (and frames) to the window and its descendants that need painting, now.
void UpdateTree(Window* window);
// A DC on the window's client area (or, with whole_window, on all of it); free with ReleaseDC.
HDC WindowDC(Window* window, bool whole_window);
// Drops a window's pending paint (it was hidden or destroyed).
void ForgetPaint(Window* window);

}  // namespace zqw::user
