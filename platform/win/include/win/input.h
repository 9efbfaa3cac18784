// Input: where the window system's mouse and keyboard come from.
//
// When a message loop finds its queue empty (nothing posted, nothing to paint) it asks the
// current input source for more. A source gives input the way a device would, through the
// ZqwInput* calls below: they post hardware messages to the input queue, routed as Windows
// routes them (the window under the pointer or the capture window, the focus window for keys),
// with hit tests, WM_SETCURSOR, double-click timing on a virtual clock and key state. A source that has nothing more
// says so; the waiting loop then ends: a modal dialog or message box with Cancel (see win/dialog.h, win/msgbox.h) and
// GetMessageA with WM_QUIT, each with a report. Nothing ever waits for input that cannot come.
//
// The headless source plays a script: a host gives it with ZqwSetInputScript or names a file
// in the setting ZQW_SCRIPT (read when input is first needed). The language is described in
// platform/win/SCRIPT.md. Answers queued with ZqwQueueMessageBoxAnswer (win/msgbox.h) are
// taken by a message box before anything else, whichever source is in use.
//
// The display source (X11, in builds that found Xlib) shows each top-level window as an X
// window and feeds the display's pointer and keys in; it waits for them without spinning, and
// has no more input only when no window is shown or the display went away. Which of the two
// is used is decided when input is first needed (or ZqwInputDisplay is called): the setting
// ZQW_DISPLAY (headless or x11); unset, a script (ZQW_SCRIPT, or one given by a call before)
// selects the headless source, else a DISPLAY selects X11, else headless. A display that
// cannot be opened leaves the headless source, with a report.
#pragma once

#include <cstddef>
#include <memory>

#include "win/window.h"

// The key of a character typed without a key of its own: the character (an 8-bit code) is
// carried in bits 16 to 23 of the key message's lParam, and TranslateMessage turns it into
// WM_CHAR.
#define VK_PACKET 0xE7

#define ZQW_BUTTON_LEFT 0
#define ZQW_BUTTON_RIGHT 1
#define ZQW_BUTTON_MIDDLE 2

extern "C" {

// ---- the headless source's script ----
// Parses `text` and makes it the script still to play (replacing what was left). FALSE, with
// a message naming the line in `error` (when given), for a script that does not parse; the
// previous script then stays.
ZQW_PLATFORM_API BOOL ZqwSetInputScript(LPCSTR text, LPSTR error, int error_size);
ZQW_PLATFORM_API BOOL ZqwSetInputScriptFile(LPCSTR path, LPSTR error, int error_size);
// Drops the rest of the script and every queued message-box answer; the setting ZQW_SCRIPT
// is not read again afterwards.
ZQW_PLATFORM_API void ZqwClearInputScript(void);
// Steps of the script not yet played.
ZQW_PLATFORM_API size_t ZqwInputScriptRemaining(void);

// The source in use when the host set none of its own: "x11" or "headless" (decided on the
// first call, see above).
ZQW_PLATFORM_API LPCSTR ZqwInputDisplay(void);

// ---- reports: a loop ended for want of input, a script step that could not be played ----
ZQW_PLATFORM_API size_t ZqwInputReportCount(void);
ZQW_PLATFORM_API LPCSTR ZqwInputReportAt(size_t index);  // valid until the reports are cleared
ZQW_PLATFORM_API void ZqwClearInputReports(void);
// Reports also go to standard error when this is on (the command-line host turns it on).
ZQW_PLATFORM_API void ZqwSetInputReportsToStderr(BOOL on);

// ---- device input, in screen coordinates ----
ZQW_PLATFORM_API void ZqwInputMouseMove(int x, int y);
ZQW_PLATFORM_API void ZqwInputMouseButton(int button, BOOL down);
// One notch is WHEEL_DELTA (120); positive turns away from the user.
ZQW_PLATFORM_API void ZqwInputWheel(int delta);
// A key going down or up. `character` is what the key types (0 for none): TranslateMessage
// makes the WM_CHAR of a key-down from it; VK_PACKET carries any character.
ZQW_PLATFORM_API void ZqwInputKey(UINT virtual_key, BOOL down, BYTE character);
// Moves the virtual clock on (milliseconds); every device event also moves it on a little.
ZQW_PLATFORM_API void ZqwInputAdvanceClock(DWORD milliseconds);

}  // extern "C"

namespace zqw {

enum class InputStatus {
  Delivered,  // the source gave input (or acted, e.g. a capture) and may have more
  Exhausted,  // nothing more will come
};

// An input source. Next is called on the user-interface thread whenever a loop waits with an
// empty queue; `waiting` is the modal window whose loop waits (a dialog, a message box), or
// NULL for GetMessageA's own wait.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual InputStatus Next(HWND waiting) = 0;
};

// Replaces the current source; NULL restores the default one (see above).
ZQW_PLATFORM_API void SetInputSource(std::unique_ptr<InputSource> source);

}  // namespace zqw
