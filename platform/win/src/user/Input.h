// Device input inside the window system: raw events queued by the input source, turned into
// mouse and key messages when the queue reaches them (so every hit test sees the windows as
// the earlier events left them), and the source itself.
#pragma once

#include <functional>
#include <string>

#include "user/Window.h"

namespace zqw::user {

struct RawInput {
  enum class Kind { Move, Button, Wheel, Key } kind = Kind::Move;
  POINT position{0, 0};  // Move: the new pointer position (screen)
  int button = 0;        // Button: ZQW_BUTTON_LEFT / RIGHT / MIDDLE
  bool down = false;     // Button, Key
  int wheel = 0;         // Wheel: delta
  UINT virtual_key = 0;  // Key
  BYTE character = 0;    // Key: what the key types (0 none)
  DWORD time = 0;
};

void QueueRawInput(RawInput input);
bool HasRawInput();
// Turns queued raw events into a message, sending the hit tests and WM_SETCURSOR on the way;
// false when none is left. Events that give no message (over a disabled window) are dropped.
bool NextInputMessage(MSG& out);
// The window that gets the mouse at `screen` (hidden and disabled windows and HTTRANSPARENT
// answers are passed over), with its hit-test code; NULL over no window.
Window* FindPointerTarget(POINT screen, LRESULT* hit);
// Forgets raw events and pending input messages (a test resets the system).
void DiscardInput();
// The last input message handed out, for TranslateMessage.
bool IsLastInputMessage(const MSG& msg);
// TranslateMessage made `character` (WM_CHAR, WM_SYSCHAR) from the last input message: it
// counts as device input too.
void NoteTranslatedInput(const MSG& character);
// The last input message or the character made from it: what the disabled-window filter of
// DispatchMessageA holds back, where a program's own posted messages pass.
bool IsDeviceInput(const MSG& msg);

// Asks the current input source for more; false when it has nothing more (or keeps giving
// nothing). `waiting` is the modal window whose loop waits, or NULL.
bool AskInputSource(HWND waiting);
// Whether a host or test has set an input source of its own (SetInputSource).
bool CustomInputSourceSet();
// Records a report (ran out of input, a script step that failed).
void Report(const std::string& text);

// Fetches the next message as GetMessage would, without waiting: posted messages, then input,
// then WM_QUIT, then WM_PAINT. `remove` takes it out of the queue (WM_PAINT stays until the
// window is validated).
bool FetchMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove);
// Whether anything is waiting (posted, input, quit or paint).
bool QueueHasWork();

// A tracking loop (the default caption drag and close-box press, a scroll bar's arrows and
// thumb): every message goes first to `track`, which says whether it took it and may set
// `done`; the others are translated and dispatched. False when the input ran dry first.
bool RunTrackingLoop(const std::function<bool(const MSG& msg, bool& done)>& track);

}  // namespace zqw::user
