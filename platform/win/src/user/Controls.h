// The window procedures of the predefined classes.
#pragma once

#include "win/dialog.h"

namespace zqw::user {

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ComboProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The pop-up list of an open drop-down list (class "ComboLBox").
LRESULT CALLBACK ComboListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The dialog class "#32770".
LRESULT CALLBACK DialogClassProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The font a control draws with when none was set: the default GUI font.
HFONT DefaultControlFont();

}  // namespace zqw::user
