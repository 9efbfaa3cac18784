// The window half of the Win32 subset: windows and messages (win/window.h), the predefined
// controls (win/controls.h), scroll bars (win/scrollbar.h), dialogs (win/dialog.h), message
// boxes (win/msgbox.h), and this platform's input source (win/input.h) and capture
// (win/capture.h).
#pragma once

#include "win/capture.h"
#include "win/controls.h"
#include "win/dialog.h"
#include "win/input.h"
#include "win/messages.h"
#include "win/msgbox.h"
#include "win/scrollbar.h"
#include "win/window.h"
