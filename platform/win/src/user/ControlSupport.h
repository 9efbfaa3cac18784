// What the predefined controls share: their state record, notifying the parent, the colours
// the parent chooses (WM_CTLCOLOR...), the font.
#pragma once

#include <memory>

#include "user/Controls.h"
#include "user/Window.h"

namespace zqw::user {

// The control's state record of type T, made on first use; NULL for a dead window.
template <typename T>
T* ControlStateOf(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  if (!w->control) w->control = std::make_unique<T>();
  return static_cast<T*>(w->control.get());
}

// WM_COMMAND (id, code) to the control's parent.
void NotifyParent(HWND control, WORD code);
// Asks the parent for the control's colours (the DC gets its text and background colour);
// the default colours when the parent gives no brush.
HBRUSH ControlColours(HWND control, HDC dc, UINT message);
HFONT FontOrDefault(HFONT font);
// Draws `text` (DrawTextA flags) greyed as a disabled control shows it.
void DrawDisabledText(HDC dc, const char* text, int length, RECT rect, UINT flags);

}  // namespace zqw::user
