// The X windows of the shown top-level windows, kept in line with the window system each time
// its input source is asked for more (when every loop has painted what it had to).
#include "x11/X11Display.h"
#include "draw/WindowImageSurface.h"
#include "gdi/PendingGlyphs.h"
#include "user/Painting.h"
#include "user/UiState.h"
#include "user/Window.h"
#include "win/rect.h"
#include "zqwtext/Cp1252.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zqw::x11 {

namespace {

// Protocol errors (a window the server destroyed already, a focus the window manager
// refused) concern one request and are no reason to stop; Xlib's default would exit.
int ignore_error(::Display*, XErrorEvent*) { return 0; }
// The loss of the connection is handled by the exit handler of each display.
int quiet_io_error(::Display*) { return 0; }

// The motif hints that ask the window manager for no decorations of its own, and for a
// close function only where the window has a close box.
struct MotifHints {
  unsigned long flags, functions, decorations;
  long input_mode;
  unsigned long status;
};
constexpr unsigned long kMotifFunctions = 1, kMotifDecorations = 2;
constexpr unsigned long kMotifMove = 4, kMotifClose = 32;

bool is_popup(const user::Window* w) { return (w->style & WS_CAPTION) != WS_CAPTION; }

// Latin-1 for the old WM_NAME: what Windows-1252 adds in 0x80-0x9F has no place there.
std::string latin1_of(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) < 0xA0) c = '?';
  return out;
}

bool button_held() { return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0; }

}  // namespace

std::unique_ptr<X11Display> X11Display::Open(std::string& why) {
  const char* name = std::getenv("DISPLAY");
  XSetErrorHandler(ignore_error);
  XSetIOErrorHandler(quiet_io_error);
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    why = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
    return nullptr;
  }
  std::unique_ptr<X11Display> d(new X11Display(display));
  XSetIOErrorExitHandler(display, connection_lost, d.get());
  return d;
}

X11Display::X11Display(::Display* display) : display_(display) {
  wm_protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  wm_delete_window_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
}

X11Display::~X11Display() {
  if (!alive_) {
    // Cairo would wait for the server to finish with the surfaces' shared images, for ever:
    // after the connection is lost they, and the connection, are let go without a word to it.
    for (auto& [handle, s] : shown_) static_cast<void>(s.surface.release());
    return;
  }
  for (auto& [handle, s] : shown_) destroy(s);
  shown_.clear();
  XCloseDisplay(display_);
}

void X11Display::connection_lost(::Display*, void* self) { static_cast<X11Display*>(self)->alive_ = false; }

HWND X11Display::WindowOf(::Window xid) const {
  for (const auto& [handle, s] : shown_)
    if (s.xid == xid) return user::Find(handle) ? handle : nullptr;
  return nullptr;
}

X11Display::Shown X11Display::make(user::Window* top) {
  Shown s;
  s.width = std::max(1, top->Width());
  s.height = std::max(1, top->Height());
  s.position = POINT{top->rect.left, top->rect.top};
  s.asked.push_back(s.position);
  const int screen = DefaultScreen(display_);
  XSetWindowAttributes a{};
  a.override_redirect = is_popup(top) ? True : False;
  a.background_pixmap = None;  // never cleared by the server: every exposed pixel is presented
  a.bit_gravity = NorthWestGravity;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                 LeaveWindowMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask;
  s.xid = XCreateWindow(display_, RootWindow(display_, screen), s.position.x, s.position.y,
                        static_cast<unsigned>(s.width), static_cast<unsigned>(s.height), 0, CopyFromParent, InputOutput,
                        CopyFromParent, CWOverrideRedirect | CWBackPixmap | CWBitGravity | CWEventMask, &a);

  // Who the window is: its class for the window manager's rules, and the program's name.
  std::string class_name = top->window_class->name;
  XClassHint class_hint{class_name.data(), const_cast<char*>("Zqwrev")};
  XSetClassHint(display_, s.xid, &class_hint);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(display_, s.xid, &hints);
  Atom protocols[] = {wm_delete_window_};
  XSetWMProtocols(display_, s.xid, protocols, 1);
  set_size_hints(s, s.position);

  MotifHints motif{kMotifFunctions | kMotifDecorations, kMotifMove, 0, 0, 0};
  if ((top->style & WS_SYSMENU) && !(top->window_class->style & CS_NOCLOSE)) motif.functions |= kMotifClose;
  const Atom motif_atom = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display_, s.xid, motif_atom, motif_atom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&motif), 5);
  const char* type = is_popup(top) ? "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"
                     : top->dialog ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                   : "_NET_WM_WINDOW_TYPE_NORMAL";
  const Atom type_atom = XInternAtom(display_, type, False);
  XChangeProperty(display_, s.xid, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type_atom), 1);
  if (top->owner) {
    auto owner = shown_.find(top->owner->handle);
    if (owner != shown_.end()) XSetTransientForHint(display_, s.xid, owner->second.xid);
  }
  set_title(s, top->text);
  s.title = top->text;

  s.surface.reset(cairo_xlib_surface_create(display_, s.xid, DefaultVisual(display_, screen), s.width, s.height));
  XMapWindow(display_, s.xid);
  return s;
}

void X11Display::set_title(const Shown& s, const std::string& text) {
  const std::string latin1 = latin1_of(text);
  XStoreName(display_, s.xid, latin1.c_str());
  const std::string utf8 = zqw::text::Cp1252ToUtf8(text);
  XChangeProperty(display_, s.xid, XInternAtom(display_, "_NET_WM_NAME", False),
                  XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

// The window system places and sizes its windows itself: the window manager is asked to keep
// the place and not to offer another size.
void X11Display::set_size_hints(const Shown& s, POINT position) {
  XSizeHints size{};
  size.flags = USPosition | PPosition | PMinSize | PMaxSize;
  size.x = position.x;
  size.y = position.y;
  size.min_width = size.max_width = s.width;
  size.min_height = size.max_height = s.height;
  XSetWMNormalHints(display_, s.xid, &size);
}

void X11Display::update(user::Window* top, Shown& s) {
  const POINT position{top->rect.left, top->rect.top};
  const int width = std::max(1, top->Width()), height = std::max(1, top->Height());
  if (width != s.width || height != s.height) {
    s.width = width;
    s.height = height;
    set_size_hints(s, position);
    XResizeWindow(display_, s.xid, static_cast<unsigned>(width), static_cast<unsigned>(height));
    cairo_xlib_surface_set_size(s.surface.get(), width, height);
    s.must_present = true;
  }
  if (position.x != s.position.x || position.y != s.position.y) move(s, position);
  if (top->text != s.title) {
    set_title(s, top->text);
    s.title = top->text;
  }
}

void X11Display::move(Shown& s, POINT position) {
  XMoveWindow(display_, s.xid, position.x, position.y);
  s.position = position;
  s.asked.push_back(position);
  constexpr size_t kRemembered = 256;  // more moves than a drag makes before its echoes come back
  if (s.asked.size() > kRemembered) s.asked.pop_front();
}

// Shows the rows of the image that changed since they were last shown (all of it when the
// window was exposed), so that a pointer moving over a window costs nearly nothing.
void X11Display::present(user::Window* top, Shown& s) {
  gdi::FlushPendingGlyphs();  // words still waiting to be drawn belong in what is shown
  cairo_surface_t* image = user::SurfaceOf(top)->surface.get();
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (data == nullptr) return;
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  int first = 0, last = height - 1;
  if (!s.must_present && s.shown.size() == bytes) {
    const size_t row = static_cast<size_t>(stride);
    while (first < height && std::memcmp(data + first * row, s.shown.data() + first * row, row) == 0) ++first;
    if (first == height) return;
    while (last > first && std::memcmp(data + last * row, s.shown.data() + last * row, row) == 0) --last;
  }
  gdi::CairoPtr cr(cairo_create(s.surface.get()));
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), image, 0, 0);
  cairo_rectangle(cr.get(), 0, first, width, last - first + 1);
  cairo_fill(cr.get());
  cr.reset();
  cairo_surface_flush(s.surface.get());
  s.shown.assign(data, data + bytes);
  s.must_present = false;
}

void X11Display::destroy(Shown& s) {
  if (!alive_) {
    static_cast<void>(s.surface.release());  // see the destructor
    return;
  }
  s.surface.reset();
  XDestroyWindow(display_, s.xid);
}

void X11Display::Sync() {
  if (!alive_) return;
  const std::vector<user::Window*> tops = user::TopLevelWindows();
  std::vector<HWND> order;
  for (user::Window* top : tops) {
    if (user::Find(top->handle) == nullptr || !(top->style & WS_VISIBLE)) continue;
    order.push_back(top->handle);
  }
  // Gone or hidden: their X windows go (an owner's before it is shown again is made anew).
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (std::find(order.begin(), order.end(), it->first) == order.end()) {
      if (focused_ == it->first) focused_ = nullptr;
      if (grabbed_ == it->first) grabbed_ = nullptr;  // the server ends a grab on a window it destroys
      destroy(it->second);
      it = shown_.erase(it);
    } else {
      ++it;
    }
  }
  // Owners before the windows they own, so that a dialog can name its owner's X window.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    user::Window* top = user::Find(*it);
    auto found = shown_.find(*it);
    if (found == shown_.end()) shown_.emplace(*it, make(top));
    else update(top, found->second);
  }
  std::vector<::Window> stacking;
  for (HWND handle : order) stacking.push_back(shown_.at(handle).xid);
  if (stacking != stacking_ && !stacking.empty()) {
    XRestackWindows(display_, stacking.data(), static_cast<int>(stacking.size()));
    stacking_ = stacking;
  }
  for (HWND handle : order) present(user::Find(handle), shown_.at(handle));
  follow_focus_and_capture();
  XFlush(display_);
}

void X11Display::follow_focus_and_capture() {
  const user::UiState& ui = user::Ui();
  // Keys go where the X focus is: the active window of the window system takes it (once it
  // can: a window that is not mapped yet cannot have the focus).
  if (ui.active != focused_) {
    auto found = shown_.find(ui.active);
    if (found == shown_.end()) {
      focused_ = nullptr;
    } else if (found->second.mapped) {
      XSetInputFocus(display_, found->second.xid, RevertToParent, CurrentTime);
      focused_ = ui.active;
    }
  }
  // A capture window gets the clicks outside every window of ours too (a click beside an
  // open drop-down list closes it), as it does under Windows.
  user::Window* capture = user::Find(ui.capture);
  const HWND wanted = capture ? user::RootOf(capture)->handle : nullptr;
  if (wanted == grabbed_) return;
  if (grabbed_) XUngrabPointer(display_, CurrentTime);
  grabbed_ = nullptr;
  auto found = shown_.find(wanted);
  if (found == shown_.end() || !found->second.mapped) return;
  const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
  if (XGrabPointer(display_, found->second.xid, True, mask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
      GrabSuccess)
    grabbed_ = wanted;
}

void X11Display::Exposed(::Window xid) {
  for (auto& [handle, s] : shown_)
    if (s.xid == xid) s.must_present = true;
}

void X11Display::MapChanged(::Window xid, bool mapped) {
  for (auto& [handle, s] : shown_) {
    if (s.xid != xid) continue;
    s.mapped = mapped;
    if (mapped) s.must_present = true;
    // Lost with the mapping: taken again when it is mapped again.
    if (!mapped && focused_ == handle) focused_ = nullptr;
    if (!mapped && grabbed_ == handle) grabbed_ = nullptr;
  }
}

void X11Display::Configured(const XConfigureEvent& event) {
  for (auto& [handle, s] : shown_) {
    if (s.xid != event.window) continue;
    // A window manager's own notice (ICCCM) gives the place on the root; a real one gives it in
    // the parent, which is a manager's frame when the window was reparented.
    int x = event.x, y = event.y;
    ::Window child = 0;
    if (!event.send_event &&
        !XTranslateCoordinates(display_, event.window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
      return;
    const POINT place{x, y};
    const bool echo =
        std::any_of(s.asked.begin(), s.asked.end(), [&](POINT p) { return p.x == place.x && p.y == place.y; });
    if (echo || (place.x == s.position.x && place.y == s.position.y) || button_held()) return;
    s.position = place;
    s.asked.clear();
    SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
}

}  // namespace zqw::x11
