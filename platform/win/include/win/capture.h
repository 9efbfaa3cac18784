// Capture: the image of a window as a person would see it, frame, caption and children
// included, rendered afresh (every window of the tree repaints first) and written to a PNG.
// Pop-ups owned by the window that lie over it (an open drop-down list) are drawn on top.
#pragma once

#include "win/gdi.h"
#include "win/window.h"

extern "C" {
// The window's rectangle (for a child: its own part of its top-level window's image) as a PNG
// file. FALSE, writing no file, for a hidden or invalid window or a file that cannot be
// written.
ZQW_PLATFORM_API BOOL ZqwCaptureWindowToPng(HWND window, LPCSTR path);
// The same image as a new 32-bit bitmap of the window's size (the caller deletes it), for
// tests that look at pixels. NULL on failure.
ZQW_PLATFORM_API HBITMAP ZqwCaptureWindowToBitmap(HWND window);
}
