// The display input source. Each time a loop waits it brings the X windows in line with the
// window system and shows what was painted, then sleeps on the X connection (poll, no
// spinning) until the display gives input: X pointer, button, wheel and key events become the
// same device input a script gives (ZqwInput*), with the pointer in root coordinates (the X
// windows stand where the window system's screen coordinates put them), the virtual clock
// following the server's time, and the modifiers as the event says they were. Closing an X
// window is a click on its close box.
#include "x11/X11Source.h"
#include "user/Dialogs.h"
#include "user/Input.h"
#include "user/MessageBoxes.h"
#include "user/NonClient.h"
#include "user/UiState.h"
#include "user/Window.h"
#include "win/input.h"
#include "x11/X11Display.h"
#include "x11/X11Keys.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cerrno>

namespace zqw::x11 {

namespace {

class X11Source final : public InputSource {
 public:
  explicit X11Source(std::unique_ptr<X11Display> display) : display_(std::move(display)) {
    // A held key repeats as presses alone, as under Windows, not as release-press pairs.
    XkbSetDetectableAutoRepeat(display_->connection(), True, nullptr);
  }

  InputStatus Next(HWND waiting) override {
    if (!display_->alive()) return lost();
    // A host's fixed answer (zqwrev delete --answer) answers the box before it is ever seen.
    int answer = 0;
    if (waiting && user::IsMessageBoxWindow(waiting) && user::TakeQueuedMessageBoxAnswer(answer)) {
      answer_box(waiting, answer);
      return InputStatus::Delivered;
    }
    display_->Sync();
    for (;;) {
      ::Display* x = display_->connection();
      while (display_->alive() && XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        handle(event);
      }
      if (!display_->alive()) return lost();
      if (user::QueueHasWork()) return InputStatus::Delivered;
      display_->Sync();  // what the events changed on the X side (exposed, placed by the manager)
      if (!display_->alive()) return lost();
      // No window shown: no input can ever come.
      if (!display_->AnyShown()) return InputStatus::Exhausted;
      pollfd wait{ConnectionNumber(x), POLLIN, 0};
      if (poll(&wait, 1, -1) < 0 && errno != EINTR) {
        user::Report("waiting for the X display failed: the display's input ends");
        return InputStatus::Exhausted;
      }
    }
  }

 private:
  InputStatus lost() {
    if (!reported_loss_) {
      reported_loss_ = true;
      user::Report("the connection to the X display was lost: no more input comes from it");
    }
    return InputStatus::Exhausted;
  }

  void answer_box(HWND box, int answer) {
    HWND button = GetDlgItem(box, answer);
    if (button && IsWindowVisible(button) && IsWindowEnabled(button)) {
      RECT r;
      GetWindowRect(button, &r);
      ZqwInputMouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
      ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
      return;
    }
    // An answer the box has no button for counts as closing it.
    if (user::DialogState* d = user::DialogOf(box)) EndDialog(box, d->want_of_input_result);
  }

  // The virtual clock runs with the server's: two clicks are a double click when they are
  // close in real time, whatever else happened between.
  void follow_clock(Time time) {
    if (has_time_ && time > last_time_) ZqwInputAdvanceClock(static_cast<DWORD>(time - last_time_));
    last_time_ = time;
    has_time_ = true;
  }

  // The modifiers the event says were held, for those whose own key events we did not see
  // (held when the pointer came in, released over another program's window).
  void follow_modifiers(unsigned state) {
    const struct {
      unsigned mask;
      UINT key;
    } modifiers[] = {{ShiftMask, VK_SHIFT}, {ControlMask, VK_CONTROL}, {Mod1Mask, VK_MENU}};
    for (const auto& m : modifiers) {
      const bool held = (state & m.mask) != 0;
      if (held != (GetKeyState(m.key) < 0)) ZqwInputKey(m.key, held ? TRUE : FALSE, 0);
    }
  }

  void pointer_to(int x_root, int y_root) { ZqwInputMouseMove(x_root, y_root); }

  void on_button(const XButtonEvent& e, bool down) {
    follow_clock(e.time);
    follow_modifiers(e.state);
    pointer_to(e.x_root, e.y_root);
    switch (e.button) {
      case Button1: ZqwInputMouseButton(ZQW_BUTTON_LEFT, down); break;
      case Button2: ZqwInputMouseButton(ZQW_BUTTON_MIDDLE, down); break;
      case Button3: ZqwInputMouseButton(ZQW_BUTTON_RIGHT, down); break;
      // The wheel's notches come as presses of buttons 4 (away from the user) and 5.
      case Button4:
        if (down) ZqwInputWheel(WHEEL_DELTA);
        break;
      case Button5:
        if (down) ZqwInputWheel(-WHEEL_DELTA);
        break;
      default: break;
    }
  }

  void on_key(XKeyEvent& e, bool down) {
    follow_clock(e.time);
    follow_modifiers(e.state);
    char text[16];
    KeySym typed = NoSymbol;
    const int length = XLookupString(&e, text, sizeof(text), &typed, nullptr);
    const KeySym unshifted = XLookupKeysym(&e, 0);
    const KeyMeaning key = MeaningOfKey(unshifted, typed, text, length);
    if (key.virtual_key == 0) return;
    ZqwInputKey(key.virtual_key, down ? TRUE : FALSE, down ? key.character : 0);
  }

  void on_close(::Window xid) {
    const HWND handle = display_->WindowOf(xid);
    user::Window* w = user::Find(handle);
    // What the close box does; a window without one, or disabled (the owner of an open
    // dialog), cannot be closed.
    if (w == nullptr || !user::HasCloseBox(w) || !IsWindowEnabled(handle)) return;
    PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  void handle(XEvent& event) {
    switch (event.type) {
      case MotionNotify: {
        // Only the latest place of a run of moves matters (moves on the far side of a press
        // or a release are another run).
        ::Display* x = display_->connection();
        XEvent next;
        while (XEventsQueued(x, QueuedAlready) > 0 && (XPeekEvent(x, &next), next.type == MotionNotify))
          XNextEvent(x, &event);
        follow_clock(event.xmotion.time);
        pointer_to(event.xmotion.x_root, event.xmotion.y_root);
        break;
      }
      case ButtonPress: on_button(event.xbutton, true); break;
      case ButtonRelease: on_button(event.xbutton, false); break;
      case KeyPress: on_key(event.xkey, true); break;
      case KeyRelease: on_key(event.xkey, false); break;
      case EnterNotify:
      case LeaveNotify:
        // The pointer came in or went out by moving (not by a grab starting or ending): out of
        // every window of ours, the window it was over hears it has left.
        if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior) {
          follow_clock(event.xcrossing.time);
          pointer_to(event.xcrossing.x_root, event.xcrossing.y_root);
        }
        break;
      case Expose:
        if (event.xexpose.count == 0) display_->Exposed(event.xexpose.window);
        break;
      case MapNotify: display_->MapChanged(event.xmap.window, true); break;
      case UnmapNotify: display_->MapChanged(event.xunmap.window, false); break;
      case ConfigureNotify: display_->Configured(event.xconfigure); break;
      case ClientMessage:
        if (event.xclient.message_type == display_->wm_protocols() &&
            static_cast<Atom>(event.xclient.data.l[0]) == display_->wm_delete_window())
          on_close(event.xclient.window);
        break;
      case MappingNotify:
        // Another client changed the keyboard map (xdotool binds a spare key to type a letter
        // the layout lacks): look keys up in the new one.
        XRefreshKeyboardMapping(&event.xmapping);
        break;
      default: break;
    }
  }

  std::unique_ptr<X11Display> display_;
  Time last_time_ = 0;
  bool has_time_ = false;
  bool reported_loss_ = false;
};

}  // namespace

std::unique_ptr<InputSource> OpenX11Source(std::string& why) {
  std::unique_ptr<X11Display> display = X11Display::Open(why);
  if (!display) return nullptr;
  return std::make_unique<X11Source>(std::move(display));
}

}  // namespace zqw::x11
