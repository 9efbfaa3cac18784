// The message queue of the user-interface thread: posted messages, device input, WM_QUIT and
// synthesized WM_PAINT, retrieved in that order, and SendMessage / DispatchMessage.
#include <deque>

#include "user/Input.h"
#include "user/Painting.h"
#include "user/UiState.h"
#include "user/Window.h"
#include "win/input.h"

namespace zqw::user {

namespace {

// Posted messages are stored here, but quitting is only a flag with its code and WM_PAINT is not
// stored at all: fetch makes both on demand. The last two fields belong to the paint guard in
// DispatchMessageA.
struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quit_code = 0;
  HWND last_painted = nullptr;  // for the guard against a WM_PAINT that never validates
  int repeated_paints = 0;
};

Queue& queue() {
  static Queue q;
  return q;
}

// A filter of -1 takes messages that have no window, null takes them for any window, and another
// handle takes that window and its descendants. The message range includes both ends, and 0 to 0
// means no range.
bool matches(const MSG& msg, HWND filter, UINT first, UINT last) {
  if (filter != nullptr && filter != reinterpret_cast<HWND>(-1)) {
    if (msg.hwnd != filter && !IsChild(filter, msg.hwnd)) return false;
  }
  if (filter == reinterpret_cast<HWND>(-1) && msg.hwnd != nullptr) return false;
  if (first == 0 && last == 0) return true;
  return msg.message >= first && msg.message <= last;
}

// The clock and cursor are read when the message is made, so a posted message carries the time and
// place of its posting, not of its retrieval.
MSG make_msg(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const UiState& ui = Ui();
  return MSG{window, message, wparam, lparam, ui.clock, ui.cursor};
}

// The character a key makes on a US keyboard with the current shift state, for key messages
// that did not come from the input source (posted by a program).
BYTE layout_character(UINT vk) {
  // GetKeyState reports a held key in the sign bit and a toggle in bit 0, so Caps Lock is tested
  // differently from Shift and Control.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Control with a letter gives the codes 1 to 26: for 'C', 67 - 65 + 1 = 3. Below, Shift and
    // Caps Lock cancel each other, so both together give a small letter.
    if (control) return static_cast<BYTE>(vk - 'A' + 1);
    return static_cast<BYTE>((shift != caps) ? vk : vk + ('a' - 'A'));
  }
  // Zero means "no character", and TranslateMessage then posts nothing. Control with a key other
  // than a letter ends here, Enter and Tab included.
  if (control) return 0;
  if (vk >= '0' && vk <= '9') return shift ? static_cast<BYTE>(")!@#$%^&*("[vk - '0']) : static_cast<BYTE>(vk);
  if (vk >= 0x60 && vk <= 0x69) return static_cast<BYTE>('0' + (vk - 0x60));
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return '\t';
    case VK_BACK: return 0x08;
    case 0xBA: return shift ? ':' : ';';
    case 0xBB: return shift ? '+' : '=';
    case 0xBC: return shift ? '<' : ',';
    case 0xBD: return shift ? '_' : '-';
    case 0xBE: return shift ? '>' : '.';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
    default: return 0;
  }
}

}  // namespace

// Calls the procedure directly, past the queue. A missing or destroyed window gives 0, so callers
// can pass the result of Find unchecked. The depth object lives until the procedure returns, so
// nested sends nest their depths too.
LRESULT Send(Window* w, UINT message, WPARAM wparam, LPARAM lparam) {
  if (w == nullptr || w->destroyed || w->procedure == nullptr) return 0;
  ProcedureDepth depth;
  return w->procedure(w->handle, message, wparam, lparam);
}

namespace {

bool fetch(MSG& out, HWND filter, UINT first, UINT last, bool remove);

}  // namespace

bool FetchMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  CollectGraveyard();
  if (!fetch(out, filter, first, last, remove)) return false;
  // A peek that leaves the message in place must not change what GetMessageTime and GetMessagePos
  // report.
  if (remove) {
    Ui().last_message_time = out.time;
    Ui().last_message_pos = out.pt;
  }
  return true;
}

namespace {

bool take_posted(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  Queue& q = queue();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!matches(*it, filter, first, last)) continue;
    out = *it;
    // The erase invalidates the iterator, so the loop has to be left at once.
    if (remove) q.posted.erase(it);
    return true;
  }
  return false;
}

bool fetch(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  Queue& q = queue();
  if (take_posted(out, filter, first, last, remove)) return true;
  if (filter == nullptr && (first == 0 || (first <= WM_MOUSELAST && last >= WM_KEYFIRST))) {
    MSG input;
    // Device input is asked for only when the message is to be removed; a plain peek goes on to
    // the next kind of message.
    if (remove ? NextInputMessage(input) : false) {
      out = input;
      return true;
    }
    // Routing the input may have posted something (WM_MOUSELEAVE) though it gave no message.
    if (take_posted(out, filter, first, last, remove)) return true;
  }
  // WM_QUIT disregards the message range but needs a null window filter. Removing it clears the
  // flag, so one PostQuitMessage ends one loop.
  if (q.quit && filter == nullptr) {
    out = make_msg(nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
    if (remove) q.quit = false;
    return true;
  }
  if (first == 0 || (first <= WM_PAINT && last >= WM_PAINT)) {
    if (Window* w = NextWindowToPaint(filter)) {
      // Nothing is taken off here, even with `remove`: the same WM_PAINT comes back until the
      // window's update area is validated, which BeginPaint does.
      out = make_msg(w->handle, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

}  // namespace

// This is more than a query: looking for a window to paint can send WM_NCPAINT to windows with a
// dirty frame, so window procedures may run inside it.
bool QueueHasWork() {
  Queue& q = queue();
  return !q.posted.empty() || HasRawInput() || q.quit || NextWindowToPaint(nullptr) != nullptr;
}

// A modal loop for drags and the like. `track` returns true for a message it has used up; others
// are translated and dispatched as usual, even when `track` has just set `done`. The result is
// false if the loop ended through WM_QUIT or lack of input.
bool RunTrackingLoop(const std::function<bool(const MSG&, bool&)>& track) {
  bool done = false;
  while (!done) {
    MSG msg;
    if (!FetchMessage(msg, nullptr, 0, 0, true)) {
      if (!AskInputSource(nullptr)) return false;
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The fetch has cleared the quit flag; setting it again with the same code lets the outer
      // message loop end as well.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (track(msg, done)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window == reinterpret_cast<HWND>(0xFFFF)) {
    // Handles are collected first and looked up again before each send, because a procedure may
    // destroy windows that are still to come.
    std::vector<HWND> all;
    for (Window* w : TopLevelWindows()) all.push_back(w->handle);
    for (HWND h : all) Send(Find(h), message, wparam, lparam);
    return 0;
  }
  return Send(Find(window), message, wparam, lparam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window != nullptr && Find(window) == nullptr) return FALSE;
  queue().posted.push_back(make_msg(window, message, wparam, lparam));
  return TRUE;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (procedure == nullptr) return 0;
  ProcedureDepth depth;
  return procedure(window, message, wparam, lparam);
}

// A second call before delivery replaces the exit code and does not add a second WM_QUIT.
void PostQuitMessage(int exit_code) {
  queue().quit = true;
  queue().quit_code = exit_code;
}

// The result has three values: -1 for a null pointer or an unknown window, 0 for WM_QUIT, 1
// otherwise. As -1 is not FALSE, a loop that tests only for zero goes on after an error.
BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last) {
  if (msg == nullptr) return -1;
  if (window != nullptr && window != reinterpret_cast<HWND>(-1) && Find(window) == nullptr) return -1;
  for (;;) {
    if (FetchMessage(*msg, window, first, last, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (!AskInputSource(nullptr)) {
      Report("input ran out while the message loop waited: the loop was given WM_QUIT");
      *msg = make_msg(nullptr, WM_QUIT, 0, 0);
      return FALSE;
    }
  }
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
  if (msg == nullptr) return FALSE;
  return FetchMessage(*msg, window, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// TRUE means the source may have more, not that a message is ready: AskInputSource also returns
// true for a step that produced no work.
BOOL WaitMessage() {
  if (QueueHasWork()) return TRUE;
  return AskInputSource(nullptr) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  BYTE character = 0;
  // Messages from the input source carry their character in bits 16 to 23 of lParam: 0x00410001
  // gives 0x41, 'A'. Messages posted by a program are worked out from the keyboard layout instead.
  const BYTE carried = static_cast<BYTE>((msg->lParam >> 16) & 0xFF);
  if (msg->wParam == VK_PACKET || IsLastInputMessage(*msg)) character = carried;
  else character = layout_character(static_cast<UINT>(msg->wParam));
  if (character == 0) return FALSE;
  const UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The character is the very next message, ahead of anything posted meanwhile.
  MSG char_msg = *msg;
  char_msg.message = message;
  char_msg.wParam = character;
  // The source's own key message is noted together with its character message; a key posted by a
  // program is not.
  if (IsLastInputMessage(*msg)) NoteTranslatedInput(char_msg);
  queue().posted.push_front(char_msg);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  Window* w = Find(msg->hwnd);
  if (w == nullptr) return 0;
  // Device input never reaches a disabled window (a program's own posted messages do).
  const bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                     (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
  if (input && IsDeviceInput(*msg) && !IsEnabledChain(w)) return 0;
  const LRESULT result = Send(w, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    Queue& q = queue();
    // The window is looked up again because its procedure may have destroyed it while painting.
    Window* after = Find(msg->hwnd);
    if (after && NeedsPaint(after)) {
      // A window procedure that never validates would get WM_PAINT for ever; after a
      // hundred in a row the area is validated for it, and the fault reported.
      q.repeated_paints = q.last_painted == msg->hwnd ? q.repeated_paints + 1 : 1;
      q.last_painted = msg->hwnd;
      if (q.repeated_paints >= 100) {
        ValidateArea(after, nullptr);
        q.repeated_paints = 0;
        Report("a window procedure did not validate its update area; it was validated for it");
      }
    } else {
      q.repeated_paints = 0;
      q.last_painted = nullptr;
    }
  }
  return result;
}

LONG GetMessageTime() { return static_cast<LONG>(Ui().last_message_time); }

DWORD GetMessagePos() {
  const POINT p = Ui().last_message_pos;
  // x goes in the low word and y in the high word, each cut to 16 bits: (100, 50) becomes
  // 0x00320064.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// This is the clock that also stamps messages, so differences between ticks and message times are
// meaningful.
DWORD GetTickCount() { return Ui().clock; }

UINT GetDoubleClickTime() { return 500; }

}  // extern "C"
