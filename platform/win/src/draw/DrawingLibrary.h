// The interface between the window system's library (libzqwwin) and the drawing library
// (libzqwdraw: device contexts, fonts, text, bitmaps, printing, the X11 display, over Cairo,
// Pango and Xlib). libzqwwin loads the drawing library the first time a drawing call is made
// and hands it the few window-system functions it uses; the drawing library answers with its
// table of calls, through which libzqwwin's exported drawing functions forward. A program
// that draws nothing so never maps Cairo, Pango, fontconfig or Xlib.
//
// Both libraries are built together; the version (and the size of each table) must match,
// or libzqwwin refuses the library it found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "draw/DrawingCalls.h"
#include "draw/WindowImages.h"
#include "win/FixedMetricsDC.h"

typedef struct _cairo_surface cairo_surface_t;

namespace zqw::user {
struct Window;
struct DialogState;
struct UiState;
}  // namespace zqw::user

namespace zqw::draw {

inline constexpr unsigned kDrawingInterfaceVersion = 1;

// What the drawing library calls of the window system's insides (the exported Win32
// functions it reaches the ordinary way).
struct WindowSystemCalls {
  unsigned version;
  unsigned size;
  user::Window* (*Find)(HWND handle);
  user::Window* (*RootOf)(user::Window* window);
  std::vector<user::Window*>& (*TopLevelWindows)();
  WindowImage* (*SurfaceOf)(user::Window* root);
  user::DialogState* (*DialogOf)(HWND dialog);
  bool (*HasCloseBox)(const user::Window* window);
  bool (*IsMessageBoxWindow)(HWND window);
  bool (*TakeQueuedMessageBoxAnswer)(int& answer);
  bool (*QueueHasWork)();
  void (*Report)(const std::string& text);
  user::UiState& (*Ui)();
  bool (*ConfirmPrintToFile)(HWND owner, const std::string& path);
};

// What the drawing library does for the window system: every C function of the list, the
// platform's C++ additions, and the window images.
struct DrawingCalls {
  unsigned version;
  unsigned size;
#define ZQW_DRAWING_CALL_MEMBER(result, name, parameters, arguments) result(*name) parameters;
  ZQW_DRAWING_C_CALLS(ZQW_DRAWING_CALL_MEMBER)
#undef ZQW_DRAWING_CALL_MEMBER

  HDC (*CreateFixedMetricsDC)(const FixedMetrics& metrics);
  bool (*IsFixedMetricsDC)(HDC dc);
  std::vector<DrawRecord> (*DrawRecords)(HDC dc);
  void (*ClearDrawRecords)(HDC dc);
  void (*SetDefaultFixedMetrics)(const FixedMetrics* metrics);

  HDC (*CreateSurfaceDC)(cairo_surface_t* surface, POINT origin, RECT clip);
  BOOL (*RestrictSurfaceDC)(HDC dc, RECT clip);
  cairo_surface_t* (*SurfaceOfDC)(HDC dc);

  WindowImagePtr (*NewWindowImage)(int width, int height);
  void (*ReleaseWindowImage)(WindowImage* image);
  bool (*WindowImageHasSize)(const WindowImage* image, int width, int height);
  HDC (*CreateWindowImageDC)(WindowImage* image, POINT origin, RECT clip);
  void (*DrawWindowImage)(WindowImage* target, const WindowImage* source, int x, int y);
  BOOL (*WriteWindowImageToPng)(WindowImage* image, LPCSTR path);
  HBITMAP (*BitmapOfWindowImage)(WindowImage* image);
  std::unique_ptr<InputSource> (*OpenDisplaySource)(std::string& why);
};

// The drawing library's one exported function: its table, given the window system's;
// NULL when `window_system` is of another version.
using OpenDrawingLibraryFunction = const DrawingCalls* (*)(const WindowSystemCalls* window_system);
#define ZQW_OPEN_DRAWING_LIBRARY "ZqwOpenDrawingLibrary"

}  // namespace zqw::draw
