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
#include "win/dialog.h"
#include "win/input.h"
#include "win/resources.h"
#include "win/window.h"

typedef struct _cairo_surface cairo_surface_t;

namespace zqw::user {
struct Window;
struct DialogState;
struct UiState;
}  // namespace zqw::user

namespace zqw::draw {

inline constexpr unsigned kDrawingInterfaceVersion = 2;

// The exported functions of the window system that the drawing half calls (the X11 display
// source's dialogs, windows and input, the bitmaps' resources), one X(result, name,
// (parameters), (arguments)) entry each. They come in the window system's table like its
// insides, so that the drawing library links nothing of ours: it reaches the one window
// system of the process, whether that is libzqwwin or a program holding it.
// clang-format off
#define ZQW_WINDOW_SYSTEM_C_CALLS(X) \
  X(BOOL, EndDialog, (HWND dialog, INT_PTR result), (dialog, result)) \
  X(HWND, GetDlgItem, (HWND dialog, int id), (dialog, id)) \
  X(SHORT, GetKeyState, (int virtual_key), (virtual_key)) \
  X(BOOL, GetWindowRect, (HWND window, LPRECT rect), (window, rect)) \
  X(BOOL, IsWindowEnabled, (HWND window), (window)) \
  X(BOOL, IsWindowVisible, (HWND window), (window)) \
  X(BOOL, PostMessageA, (HWND window, UINT message, WPARAM wparam, LPARAM lparam), (window, message, wparam, lparam)) \
  X(BOOL, SetWindowPos, (HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags), (window, insert_after, x, y, cx, cy, flags)) \
  X(HRSRC, FindResourceA, (HMODULE module, LPCSTR name, LPCSTR type), (module, name, type)) \
  X(HGLOBAL, LoadResource, (HMODULE module, HRSRC resource), (module, resource)) \
  X(LPVOID, LockResource, (HGLOBAL loaded), (loaded)) \
  X(DWORD, SizeofResource, (HMODULE module, HRSRC resource), (module, resource)) \
  X(void, ZqwInputMouseMove, (int x, int y), (x, y)) \
  X(void, ZqwInputMouseButton, (int button, BOOL down), (button, down)) \
  X(void, ZqwInputWheel, (int delta), (delta)) \
  X(void, ZqwInputKey, (UINT virtual_key, BOOL down, BYTE character), (virtual_key, down, character)) \
  X(void, ZqwInputAdvanceClock, (DWORD milliseconds), (milliseconds))
// clang-format on

// What the drawing library calls of the window system: its insides, and the exported
// functions of the list above.
struct WindowSystemCalls {
  unsigned version;
  unsigned size;
#define ZQW_WINDOW_SYSTEM_CALL_MEMBER(result, name, parameters, arguments) result(*name) parameters;
  ZQW_WINDOW_SYSTEM_C_CALLS(ZQW_WINDOW_SYSTEM_CALL_MEMBER)
#undef ZQW_WINDOW_SYSTEM_CALL_MEMBER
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
