// The X display of the window system: one X window for each shown top-level window, of its
// size, place and title, showing what was painted into the window's image. Managed windows
// carry no decorations of the X window manager (the window system draws its own frames and
// captions); captionless pop-ups (an open drop-down list) are override-redirect windows.
//
// Include this after the window system's headers: Xlib's macros (None, Status, Bool, True)
// would otherwise rename what those headers declare.
#pragma once

#include "gdi/CairoHandles.h"
#include "user/Window.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zqw::x11 {

class X11Display {
 public:
  // The connection to the display named by DISPLAY; NULL with the reason when it cannot open.
  static std::unique_ptr<X11Display> Open(std::string& why);
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  ::Display* connection() const { return display_; }
  // False once the connection is lost (the server went away); nothing is sent afterwards.
  bool alive() const { return alive_; }

  // Brings the X windows in line with the shown top-level windows (made, mapped, moved, sized,
  // retitled, restacked, destroyed), shows what changed in their images, gives the X input
  // focus to the active window and holds the pointer for the window system's capture window.
  void Sync();
  // Whether any top-level window is shown (input can come only while one is).
  bool AnyShown() const { return !shown_.empty(); }
  // The top-level window an X window stands for; NULL for none (or one already gone).
  HWND WindowOf(::Window xid) const;

  // Events about the X windows themselves.
  void Exposed(::Window xid);
  void MapChanged(::Window xid, bool mapped);
  // The window manager placed or moved a window: the window system takes the position over,
  // unless it is one the window system asked for lately (the echo of its own moves, which may
  // arrive after a drag ended) or a button is held (a drag in progress moves it itself).
  void Configured(const XConfigureEvent& event);

  Atom wm_protocols() const { return wm_protocols_; }
  Atom wm_delete_window() const { return wm_delete_window_; }

 private:
  struct Shown {
    ::Window xid = 0;
    gdi::SurfacePtr surface;  // Cairo's surface on the X window
    POINT position{0, 0};     // where it was asked to be
    std::deque<POINT> asked;  // the places it was asked to be lately, the last at the back
    int width = 0, height = 0;
    std::string title;
    bool mapped = false;               // MapNotify seen, UnmapNotify not since
    bool must_present = true;          // exposed (or new): show it whole
    std::vector<unsigned char> shown;  // the image as last shown
  };

  explicit X11Display(::Display* display);
  static void connection_lost(::Display*, void* self);
  Shown make(user::Window* top);
  void update(user::Window* top, Shown& s);
  void set_title(const Shown& s, const std::string& text);
  void set_size_hints(const Shown& s, POINT position);
  void move(Shown& s, POINT position);
  void present(user::Window* top, Shown& s);
  void follow_focus_and_capture();
  void destroy(Shown& s);

  ::Display* display_ = nullptr;
  bool alive_ = true;
  Atom wm_protocols_ = 0, wm_delete_window_ = 0;
  std::map<HWND, Shown> shown_;
  std::vector<::Window> stacking_;  // topmost first, as last restacked
  HWND focused_ = nullptr;          // the window given the X input focus
  HWND grabbed_ = nullptr;          // the top-level window the pointer is grabbed for
};

}  // namespace zqw::x11
