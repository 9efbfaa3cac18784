// The state the user-interface thread shares across windows: focus, activation, capture, the
// pointer, the key state and the virtual clock.
#pragma once

#include <array>

#include "user/Window.h"

namespace zqw::user {

struct UiState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  HWND pointer_window = nullptr;  // the window the pointer was last over (for WM_MOUSELEAVE)
  POINT cursor{kInitialCursorX, kInitialCursorY};
  HCURSOR cursor_shape = nullptr;
  std::array<BYTE, 256> keys{};  // bit 0x80 down, bit 0x01 toggled
  DWORD clock = 1000;            // milliseconds of the virtual clock
  DWORD last_message_time = 0;
  POINT last_message_pos{0, 0};
  static constexpr int kInitialCursorX = 0;
  static constexpr int kInitialCursorY = 0;
};

UiState& Ui();

// Takes the focus, activation and capture away from `window` and its descendants (it is
// being hidden, disabled or destroyed). The focus goes nowhere: a dialog moves it first.
void DropInputState(Window* window);
// Activates a top-level window (WM_NCACTIVATE/WM_ACTIVATE pairs); NULL deactivates.
void Activate(Window* top_level, WORD how);
// The next top-level window to activate after `leaving` goes away: its owner if enabled and
// visible, else the topmost visible enabled one.
Window* SuccessorForActivation(Window* leaving);

}  // namespace zqw::user
