// What a window manager sends a program's window: the request to close it (WM_DELETE_WINDOW),
// as when a person clicks the manager's close button.
#pragma once

#include <string>

// False when the display could not be reached.
bool AskWindowToClose(const std::string& display, unsigned long window);
