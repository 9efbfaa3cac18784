// The window system's own records: window classes and windows, and the table that maps handles
// to them.
//
// Handles are never reused, so a stale HWND finds nothing. A destroyed window leaves the table
// at once, but its record stays alive until no window procedure is running (the "graveyard"),
// so code that holds a Window* across a SendMessage may look at `destroyed` afterwards instead
// of crashing. Everything runs on the user-interface thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "draw/WindowImages.h"
#include "user/ScrollBarLogic.h"
#include "win/dialog.h"

namespace zqw::user {

struct WindowClass {
  std::string name;  // as registered; looked up without regard to case
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int class_extra = 0;
  int window_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool system = false;  // a predefined class (BUTTON, EDIT, ..., the dialog class)
};

struct DialogState;    // DialogManager.cpp
struct ControlState {  // each predefined control keeps its behaviour in a subclass of this
  virtual ~ControlState() = default;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<const WindowClass> window_class;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  Window* parent = nullptr;       // the parent of a child window
  Window* owner = nullptr;        // the owner of a top-level window
  std::vector<Window*> children;  // z-order, topmost first (= creation order = tab order)
  RECT rect{};                    // child: in the parent's client coordinates; top level: screen
  RECT client{};                  // the client area relative to the window's top-left corner
  UINT_PTR id = 0;                // a child's control id (the menu handle of a top-level window)
  HINSTANCE instance = nullptr;
  std::string text;
  LONG_PTR user_data = 0;
  std::vector<unsigned char> extra;  // cbWndExtra bytes (dialogs keep DWLP_ values there)

  // painting
  RECT update{};  // pending update area in client coordinates (bounding box)
  bool erase_pending = false;
  bool frame_dirty = true;
  bool in_paint = false;

  ScrollState vertical;
  ScrollState horizontal;

  bool created = false;  // WM_CREATE has returned
  bool destroying = false;
  bool destroyed = false;
  bool tracking_leave = false;  // TrackMouseEvent(TME_LEAVE) is armed
  bool redraw_off = false;      // WM_SETREDRAW FALSE
  bool close_pressed = false;   // the close box is held down (drawn sunken)

  // The image that a top-level window and its descendants paint into (window size), made
  // when the window first paints.
  draw::WindowImagePtr surface;

  std::unique_ptr<ControlState> control;  // the state of a predefined control
  std::unique_ptr<DialogState> dialog;    // the state of a dialog window

  Window();
  ~Window();

  bool IsChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
  int ClientWidth() const { return client.right - client.left; }
  int ClientHeight() const { return client.bottom - client.top; }
};

// ---- the handle table ----
Window* Find(HWND handle);  // NULL for null, stale or destroyed handles
Window* NewWindow();        // a fresh record with a new handle, entered in the table
void Bury(Window* window);  // takes a destroyed window out of the table
// Top-level windows in z-order, topmost first.
std::vector<Window*>& TopLevelWindows();
void BringToTop(Window* window);
// Frees the buried records when no window procedure is running.
void CollectGraveyard();

// Counts window procedures running, so the graveyard is freed only when none is.
struct ProcedureDepth {
  ProcedureDepth();
  ~ProcedureDepth();
  ProcedureDepth(const ProcedureDepth&) = delete;
  ProcedureDepth& operator=(const ProcedureDepth&) = delete;
  static int Current();
};

// ---- classes ----
std::shared_ptr<const WindowClass> FindClass(LPCSTR name_or_atom, HINSTANCE instance);
void EnsureSystemClasses();

// ---- geometry helpers ----
// The top-left corner of the window on the screen, and of its client area.
POINT WindowScreenOrigin(const Window* window);
POINT ClientScreenOrigin(const Window* window);
// The top-level window at the root of `window`'s parent chain.
Window* RootOf(Window* window);
// The window rectangle of `window` in the coordinates of its root's image.
RECT RectInRoot(const Window* window);
// The part of the client area that is not clipped away by ancestors, in root-image pixels.
RECT VisibleClientInRoot(const Window* window);
RECT VisibleWindowInRoot(const Window* window);
// Whether the window and every ancestor is visible.
bool IsShownOnScreen(const Window* window);
// Whether the window and every ancestor is enabled.
bool IsEnabledChain(const Window* window);

// Recomputes the client area after a frame change (scroll bar shown or hidden, style),
// invalidating the window and sending WM_SIZE when the client size changed.
void FrameChanged(Window* window);
// Asks the window for its client area again (WM_NCCALCSIZE) after its size or frame changed.
void RecomputeClient(Window* window);

// ---- messages ----
LRESULT Send(Window* window, UINT message, WPARAM wparam, LPARAM lparam);

// ---- text helpers ----
std::string TextOf(LPCSTR text);

}  // namespace zqw::user
