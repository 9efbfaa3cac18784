// Enabled and visible state, keyboard focus, activation, mouse capture and the key state.
#include <algorithm>

#include "user/Painting.h"
#include "user/UiState.h"
#include "user/Window.h"

namespace zqw::user {

// Holds the single shared input state and the functions that change it: active window, focus,
// capture, pointer window, keys and cursor. Activation belongs to top-level windows, while focus
// and capture may sit on a child. SetFocus therefore activates the root first, and hiding or
// destroying a window calls DropInputState before choosing a successor. The state stores handles,
// not pointers, so an entry for a destroyed window simply fails its lookup. Messages sent midway
// can re-enter these functions, which is why handles and state are read again after them.
UiState& Ui() {
  static UiState state;
  return state;
}

namespace {

// Climbs from the handle towards the root, so the cost depends on depth and not on the size of the
// subtree. An unknown handle gives false.
bool in_subtree(Window* root, HWND handle) {
  for (Window* w = Find(handle); w; w = w->IsChild() ? w->parent : nullptr)
    if (w == root) return true;
  return false;
}

}  // namespace

// Withdraws capture, focus, pointer and activation from `w`; the first three are also withdrawn
// when a descendant holds them.
void DropInputState(Window* w) {
  UiState& ui = Ui();
  if (ui.capture && in_subtree(w, ui.capture)) ReleaseCapture();
  if (ui.focus && in_subtree(w, ui.focus)) {
    const HWND old = ui.focus;
    // Cleared before the message goes out, so a handler asking for the focus finds none.
    ui.focus = nullptr;
    if (Window* o = Find(old)) Send(o, WM_KILLFOCUS, 0, 0);
  }
  if (ui.pointer_window && in_subtree(w, ui.pointer_window)) ui.pointer_window = nullptr;
  if (ui.active == w->handle) {
    ui.active = nullptr;
    Send(w, WM_NCACTIVATE, FALSE, 0);
    Send(w, WM_ACTIVATE, WA_INACTIVE, 0);
  }
}

// Prefers `leaving` itself if it is visible, enabled and not being destroyed, then takes the first
// such window from the top of the z-order. Null means nothing can be activated.
Window* SuccessorForActivation(Window* leaving) {
  auto usable = [](Window* w) { return w && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED); };
  if (usable(leaving)) return leaving;
  for (Window* w : TopLevelWindows())
    if (usable(w)) return w;
  return nullptr;
}

// Deactivates the old window, records the new one, then activates it. Null for `top` leaves no
// window active.
void Activate(Window* top, WORD how) {
  UiState& ui = Ui();
  const HWND new_handle = top ? top->handle : nullptr;
  // Activating the window that is already active only raises it; no messages are sent.
  if (ui.active == new_handle) {
    if (top) BringToTop(top);
    return;
  }
  const HWND old_handle = ui.active;
  if (Window* old = Find(old_handle)) {
    // The old window is told while it is still recorded as active, so its handlers see the state
    // before the change.
    Send(old, WM_NCACTIVATE, FALSE, 0);
    if (Find(old_handle)) Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(new_handle));
    InvalidateFrame(old);
  }
  ui.active = new_handle;
  // The handlers of the old window may have destroyed the new one, in which case no window ends up
  // active.
  if (top == nullptr || Find(new_handle) == nullptr) {
    ui.active = nullptr;
    return;
  }
  BringToTop(top);
  Send(top, WM_NCACTIVATE, TRUE, 0);
  if (Find(new_handle)) Send(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old_handle));
  if (Find(new_handle)) InvalidateFrame(top);
}

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

// Returns the previous state, TRUE if the window was disabled, and not whether the call succeeded.
// An unknown handle also gives FALSE.
BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (!enable) {
    // Sent on each disabling call, even if the window is already disabled, so that a drag or
    // similar mode ends before input stops.
    Send(w, WM_CANCELMODE, 0, 0);
    if (Find(window) == nullptr) return was_disabled;
    UiState& ui = Ui();
    if (ui.capture == window) ReleaseCapture();
  }
  // Both sides are true when enabling an enabled window and both false when disabling a disabled
  // one; neither case sends WM_ENABLE.
  if (static_cast<bool>(enable) == !was_disabled) return was_disabled;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    // A disabled window cannot keep the focus: keys typed from now on must not reach it.
    if (Ui().focus == window) {
      SetFocus(nullptr);
      if (Find(window) == nullptr) return was_disabled;
    }
  }
  Send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return was_disabled;
}

BOOL IsWindowEnabled(HWND window) {
  Window* w = Find(window);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// Returns whether the window was visible before the call. Only SW_HIDE hides; other commands show
// the window and differ here just in whether they activate it.
BOOL ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  if (command == SW_HIDE) {
    if (!was_visible) return FALSE;
    Send(w, WM_SHOWWINDOW, FALSE, 0);
    if (Find(window) == nullptr) return was_visible;
    // The parent needs repainting where the child was, but only if the parent itself can be seen.
    if (w->IsChild() && IsShownOnScreen(w->parent)) InvalidateParentArea(w->parent, w->rect);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    ForgetPaint(w);
    // Saved first because DropInputState forgets the active window, and a successor is wanted only
    // if this one was active.
    const bool was_active = Ui().active == window;
    DropInputState(w);
    if (was_active) Activate(SuccessorForActivation(w->owner), WA_ACTIVE);
    return was_visible;
  }
  if (!was_visible) {
    Send(w, WM_SHOWWINDOW, TRUE, 0);
    if (Find(window) == nullptr) return was_visible;
    // The bit is set after WM_SHOWWINDOW, so the handler still finds the window hidden.
    w->style |= WS_VISIBLE;
    InvalidateFrame(w);
    InvalidateArea(w, nullptr, true);
  }
  const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
  if (!w->IsChild()) {
    // A disabled window is raised without being activated. Children take neither path and keep
    // their place in the z-order.
    if (activate && !(w->style & WS_DISABLED)) Activate(w, WA_ACTIVE);
    else BringToTop(w);
  }
  return was_visible;
}

BOOL IsWindowVisible(HWND window) {
  Window* w = Find(window);
  return (w && IsShownOnScreen(w)) ? TRUE : FALSE;
}

// Returns the window that had the focus when the call began. Null as the argument just removes the
// focus, while an unknown window, or one with a disabled window in its parent chain, is refused
// and the focus stays put.
HWND SetFocus(HWND window) {
  UiState& ui = Ui();
  const HWND old = ui.focus;
  if (window == nullptr) {
    if (old) {
      ui.focus = nullptr;
      if (Window* o = Find(old)) Send(o, WM_KILLFOCUS, 0, 0);
    }
    return old;
  }
  Window* w = Find(window);
  if (w == nullptr || !IsEnabledChain(w)) return nullptr;
  if (window == old) return old;
  Window* root = RootOf(w);
  if (ui.active != root->handle) {
    if (root->style & WS_DISABLED) return nullptr;
    // Activation sends messages whose handlers may themselves set the focus, so the current holder
    // is read again into `before`.
    Activate(root, WA_ACTIVE);
    if (Find(window) == nullptr) return nullptr;
  }
  const HWND before = ui.focus;
  if (before == window) return old;
  if (Window* o = Find(before)) {
    Send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (Find(window) == nullptr) return nullptr;
  }
  ui.focus = window;
  // The previous holder may have been destroyed while handling WM_KILLFOCUS; null is passed in
  // that case.
  Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(Find(before) ? before : nullptr), 0);
  return old;
}

HWND GetFocus() { return Find(Ui().focus) ? Ui().focus : nullptr; }

// Activates the root of the given window. Null is returned on refusal and also when nothing was
// active before.
HWND SetActiveWindow(HWND window) {
  const HWND old = Ui().active;
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  Window* root = RootOf(w);
  if (root->style & WS_DISABLED) return nullptr;
  Activate(root, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return Find(Ui().active) ? Ui().active : nullptr; }

// The second test covers success with no previously active window, where SetActiveWindow returns
// null.
BOOL SetForegroundWindow(HWND window) { return SetActiveWindow(window) != nullptr || GetActiveWindow() == window; }

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND window) {
  UiState& ui = Ui();
  const HWND old = ui.capture;
  if (Find(window) == nullptr) return old;
  // The new holder is recorded before the old one is told, so GetCapture inside that handler
  // already gives the new window.
  ui.capture = window;
  if (old && old != window)
    if (Window* o = Find(old)) Send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return Find(old) ? old : nullptr;
}

BOOL ReleaseCapture() {
  UiState& ui = Ui();
  const HWND old = ui.capture;
  ui.capture = nullptr;
  if (Window* o = Find(old)) Send(o, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Find(Ui().capture) ? Ui().capture : nullptr; }

// TME_QUERY writes the current request back into `track`; other calls set or cancel the leave
// notice on the named window.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  UiState& ui = Ui();
  if (track->dwFlags & TME_QUERY) {
    Window* w = Find(ui.pointer_window);
    track->dwFlags = (w && w->tracking_leave) ? TME_LEAVE : 0;
    track->hwndTrack = (w && w->tracking_leave) ? w->handle : nullptr;
    return TRUE;
  }
  Window* w = Find(track->hwndTrack);
  if (w == nullptr) return FALSE;
  if (track->dwFlags & TME_CANCEL) {
    if (track->dwFlags & TME_LEAVE) w->tracking_leave = false;
    return TRUE;
  }
  if (track->dwFlags & TME_LEAVE) {
    // The flag is set only while the pointer is over this window.
    if (ui.pointer_window == w->handle) w->tracking_leave = true;
    else PostMessageA(w->handle, WM_MOUSELEAVE, 0, 0);  // the pointer is not over it: it has left
  }
  return TRUE;
}

SHORT GetKeyState(int virtual_key) {
  if (virtual_key < 0 || virtual_key > 255) return 0;
  const BYTE state = Ui().keys[static_cast<size_t>(virtual_key)];
  // Bit 0x80 of the stored byte means down and is spread into the sign, while bit 0x01 is kept as
  // it is. A byte of 0x81 gives 0xFF81, which is negative and odd, so callers can test either `<
  // 0` or `& 1`.
  return static_cast<SHORT>(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

// Derived from the same key table, keeping only the top bit: a key that is down gives 0x8000 and
// the toggle bit is lost.
SHORT GetAsyncKeyState(int virtual_key) { return static_cast<SHORT>(GetKeyState(virtual_key) & 0x8000); }

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = Ui().cursor;
  return TRUE;
}

// Only the stored position changes; no mouse message is sent from here.
BOOL SetCursorPos(int x, int y) {
  Ui().cursor = POINT{x, y};
  return TRUE;
}

}  // extern "C"
