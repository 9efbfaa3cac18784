// The real Windows API in place of the platform stand-in's headers (win32 preset only).
// Every win/*.h of this folder includes this one header, so the code that names one part of
// the stand-in compiles over the whole of <windows.h>. ANSI only: UNICODE is never defined.
#pragma once

#if defined(UNICODE) || defined(_UNICODE)
#error "zqwrev is built for the ANSI Windows API"
#endif

// <windows.h> first: the others need its types.
// clang-format off
#include <windows.h>
#include <windowsx.h>  // GET_X_LPARAM, GET_Y_LPARAM
#include <commctrl.h>  // image lists
#include <shlwapi.h>   // PathCompactPathA
// clang-format on

// windowsx.h's message cracker would rename CWnd::SubclassWindow.
#undef SubclassWindow
