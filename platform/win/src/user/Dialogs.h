// What the dialog manager offers the rest of the window system.
#pragma once

#include "user/DialogState.h"

namespace zqw::user {

// The dialog state of a dialog window, NULL for other windows.
DialogState* DialogOf(HWND dialog);
// Moves the focus to `control` the way the dialog manager does (WM_NEXTDLGCTL): the default
// push-button look follows a focused push button, and an edit's text is selected.
void FocusDialogControl(HWND dialog, HWND control, bool select_text);
// The result a modal dialog ends with when the input runs out (IDCANCEL unless set).
void SetWantOfInputResult(HWND dialog, INT_PTR result);
// Whether the window is a message box (set by MessageBoxA).
bool IsMessageBoxWindow(HWND window);
void MarkMessageBoxWindow(HWND window, UINT type);
UINT MessageBoxTypeOf(HWND window);

}  // namespace zqw::user
