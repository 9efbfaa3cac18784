// Routing device input as Windows does: the pointer's events go to the capture window or to
// the window under the pointer (found by hit tests), keys to the focus window; WM_SETCURSOR
// precedes each mouse message, double clicks are recognised on the virtual clock, and
// WM_MOUSELEAVE follows a tracked window the pointer left.
#include <cstdlib>
#include <deque>

#include "user/Input.h"
#include "user/UiState.h"
#include "user/Window.h"
#include "win/input.h"
#include "win/rect.h"

namespace zqw::user {

namespace {

struct InputState {
  std::deque<RawInput> raw;
  MSG last{};  // the last input message handed out
  bool has_last = false;
  MSG translated{};  // the character TranslateMessage made from it
  bool has_translated = false;
  // The press that a second press may make a double click of.
  HWND click_window = nullptr;
  int click_button = -1;
  DWORD click_time = 0;
  POINT click_position{0, 0};
  bool click_nonclient = false;
};

InputState& input() {
  static InputState s;
  return s;
}

constexpr UINT kButtonVirtualKey[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kDownMessage[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};

WPARAM mouse_key_state() {
  WPARAM state = 0;
  if (GetKeyState(VK_LBUTTON) < 0) state |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) state |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) state |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) state |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) state |= MK_CONTROL;
  return state;
}

LPARAM packed(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

Window* descend(Window* w, POINT screen, LRESULT* hit) {
  const POINT client_origin = ClientScreenOrigin(w);
  const RECT client{client_origin.x, client_origin.y, client_origin.x + w->ClientWidth(),
                    client_origin.y + w->ClientHeight()};
  if (PtInRect(&client, screen)) {
    for (Window* child : w->children) {
      if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) continue;
      RECT r;
      GetWindowRect(child->handle, &r);
      if (!PtInRect(&r, screen)) continue;
      if (Window* found = descend(child, screen, hit)) return found;
    }
  }
  const HWND handle = w->handle;
  const LRESULT code = Send(w, WM_NCHITTEST, 0, packed(screen));
  if (Find(handle) == nullptr || code == HTTRANSPARENT) return nullptr;
  *hit = code;
  return w;
}

void note_pointer_window(HWND now) {
  UiState& ui = Ui();
  if (ui.pointer_window == now) return;
  if (Window* old = Find(ui.pointer_window)) {
    if (old->tracking_leave) {
      old->tracking_leave = false;
      PostMessageA(old->handle, WM_MOUSELEAVE, 0, 0);
    }
  }
  ui.pointer_window = now;
}

// The target of a pointer event, or NULL when it goes nowhere (no window, a disabled one).
Window* pointer_target(LRESULT* hit, bool* captured) {
  UiState& ui = Ui();
  *captured = false;
  if (Window* c = Find(ui.capture)) {
    *captured = true;
    *hit = HTCLIENT;
    return c;
  }
  Window* w = FindPointerTarget(ui.cursor, hit);
  if (w == nullptr) return nullptr;
  // A window whose top-level window is disabled (the owner of a modal dialog) gets no input.
  if (!IsEnabledChain(w)) return nullptr;
  return w;
}

bool make_pointer_message(const RawInput& raw, MSG& out) {
  UiState& ui = Ui();
  InputState& s = input();
  LRESULT hit = HTNOWHERE;
  bool captured = false;
  Window* w = pointer_target(&hit, &captured);
  note_pointer_window(w ? w->handle : nullptr);
  if (w == nullptr) return false;
  const HWND handle = w->handle;

  UINT message = WM_MOUSEMOVE;
  if (raw.kind == RawInput::Kind::Button) {
    const int b = raw.button;
    message = raw.down ? kDownMessage[b] : kDownMessage[b] + 1;
    if (raw.down) {
      // A press activates the window's top-level window, unless the window says otherwise
      // (an open drop-down list never takes the activation).
      Window* root = RootOf(w);
      if (!captured && Ui().active != root->handle) {
        const LRESULT how = Send(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->handle),
                                 MAKELPARAM(static_cast<WORD>(hit), message));
        if (Find(handle) == nullptr) return false;
        if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT) Activate(root, WA_CLICKACTIVE);
        if (Find(handle) == nullptr || how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return false;
      }
      const bool nonclient = hit != HTCLIENT;
      const bool close_in_time = raw.time - s.click_time <= GetDoubleClickTime();
      const bool close_in_place =
          std::abs(ui.cursor.x - s.click_position.x) <= 2 && std::abs(ui.cursor.y - s.click_position.y) <= 2;
      const bool wants_double = nonclient || (w->window_class->style & CS_DBLCLKS);
      if (s.click_window == handle && s.click_button == b && s.click_nonclient == nonclient && close_in_time &&
          close_in_place && wants_double) {
        message = kDownMessage[b] + 2;
        s.click_window = nullptr;  // a third press starts again
      } else {
        s.click_window = handle;
        s.click_button = b;
        s.click_time = raw.time;
        s.click_position = ui.cursor;
        s.click_nonclient = nonclient;
      }
    }
  }
  if (!captured) {
    Send(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(static_cast<WORD>(hit), message));
    if (Find(handle) == nullptr) return false;
  }
  if (hit == HTCLIENT) {
    POINT client = ui.cursor;
    ScreenToClient(handle, &client);
    out = MSG{handle, message, mouse_key_state(), packed(client), raw.time, ui.cursor};
  } else {
    // The non-client forms: WM_NC... = client message - WM_MOUSEMOVE + WM_NCMOUSEMOVE.
    out = MSG{handle,   message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), packed(ui.cursor), raw.time,
              ui.cursor};
  }
  return true;
}

bool make_key_message(const RawInput& raw, MSG& out) {
  UiState& ui = Ui();
  BYTE& state = ui.keys[raw.virtual_key & 0xFF];
  const bool was_down = (state & 0x80) != 0;
  if (raw.down) {
    if (!was_down) state ^= 0x01;  // the toggle (Caps Lock) flips on each press
    state |= 0x80;
  } else {
    state &= static_cast<BYTE>(~0x80);
  }
  Window* target = Find(ui.focus);
  bool system = GetKeyState(VK_MENU) < 0 || raw.virtual_key == VK_F10 || raw.virtual_key == VK_MENU;
  if (target == nullptr) {
    // Without a focus window, keys go to the active window as system keys.
    target = Find(ui.active);
    system = true;
  }
  // A disabled window takes no keys, also one that kept the focus while its parent was
  // disabled: the key is dropped (its key state above still changed, as the keyboard's did).
  if (target == nullptr || !IsEnabledChain(target)) return false;
  UINT message = raw.down ? WM_KEYDOWN : WM_KEYUP;
  if (system) message = raw.down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  LPARAM lparam = 1 | (static_cast<LPARAM>(raw.character) << 16);
  if (GetKeyState(VK_MENU) < 0) lparam |= 1L << 29;
  if (raw.down) {
    if (was_down) lparam |= 1L << 30;
  } else {
    lparam |= (1L << 30) | (1L << 31);
  }
  out = MSG{target->handle, message,  raw.virtual_key, static_cast<LPARAM>(static_cast<DWORD>(lparam)),
            raw.time,       ui.cursor};
  return true;
}

}  // namespace

Window* FindPointerTarget(POINT screen, LRESULT* hit) {
  const std::vector<Window*> tops = TopLevelWindows();
  for (Window* top : tops) {
    if (Find(top->handle) == nullptr || !(top->style & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(top->handle, &r);
    if (!PtInRect(&r, screen)) continue;
    if (Window* found = descend(top, screen, hit)) return found;
  }
  return nullptr;
}

void QueueRawInput(RawInput raw) { input().raw.push_back(raw); }

bool HasRawInput() { return !input().raw.empty(); }

void DiscardInput() {
  input().raw.clear();
  input().has_last = false;
  input().has_translated = false;
}

namespace {

bool same_message(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam && a.time == b.time;
}

}  // namespace

bool IsLastInputMessage(const MSG& msg) {
  const InputState& s = input();
  return s.has_last && same_message(s.last, msg);
}

void NoteTranslatedInput(const MSG& character) {
  InputState& s = input();
  s.translated = character;
  s.has_translated = true;
}

bool IsDeviceInput(const MSG& msg) {
  const InputState& s = input();
  return IsLastInputMessage(msg) || (s.has_translated && same_message(s.translated, msg));
}

bool NextInputMessage(MSG& out) {
  InputState& s = input();
  UiState& ui = Ui();
  while (!s.raw.empty()) {
    const RawInput raw = s.raw.front();
    s.raw.pop_front();
    bool made = false;
    switch (raw.kind) {
      case RawInput::Kind::Move:
        ui.cursor = raw.position;
        made = make_pointer_message(raw, out);
        break;
      case RawInput::Kind::Button: {
        BYTE& state = ui.keys[kButtonVirtualKey[raw.button]];
        if (raw.down) state |= 0x80;
        else state &= static_cast<BYTE>(~0x80);
        made = make_pointer_message(raw, out);
        break;
      }
      case RawInput::Kind::Wheel: {
        Window* target = Find(ui.focus);
        if (target == nullptr) target = Find(ui.active);
        if (target && IsEnabledChain(target)) {
          out = MSG{target->handle,
                    WM_MOUSEWHEEL,
                    MAKEWPARAM(static_cast<WORD>(mouse_key_state()), static_cast<WORD>(static_cast<short>(raw.wheel))),
                    packed(ui.cursor),
                    raw.time,
                    ui.cursor};
          made = true;
        }
        break;
      }
      case RawInput::Kind::Key: made = make_key_message(raw, out); break;
    }
    if (made) {
      s.last = out;
      s.has_last = true;
      s.has_translated = false;
      return true;
    }
  }
  return false;
}

}  // namespace zqw::user

using namespace zqw::user;

namespace {

RawInput stamped(RawInput raw) {
  UiState& ui = Ui();
  ui.clock += 10;
  raw.time = ui.clock;
  return raw;
}

}  // namespace

extern "C" {

void ZqwInputMouseMove(int x, int y) {
  RawInput raw;
  raw.kind = RawInput::Kind::Move;
  raw.position = POINT{x, y};
  QueueRawInput(stamped(raw));
}

void ZqwInputMouseButton(int button, BOOL down) {
  if (button < ZQW_BUTTON_LEFT || button > ZQW_BUTTON_MIDDLE) return;
  RawInput raw;
  raw.kind = RawInput::Kind::Button;
  raw.button = button;
  raw.down = down != FALSE;
  QueueRawInput(stamped(raw));
}

void ZqwInputWheel(int delta) {
  RawInput raw;
  raw.kind = RawInput::Kind::Wheel;
  raw.wheel = delta;
  QueueRawInput(stamped(raw));
}

void ZqwInputKey(UINT virtual_key, BOOL down, BYTE character) {
  if (virtual_key == 0 || virtual_key > 0xFE) return;
  RawInput raw;
  raw.kind = RawInput::Kind::Key;
  raw.virtual_key = virtual_key;
  raw.down = down != FALSE;
  raw.character = down ? character : 0;
  QueueRawInput(stamped(raw));
}

void ZqwInputAdvanceClock(DWORD milliseconds) { Ui().clock += milliseconds; }

}  // extern "C"
