// What a window manager sends a program's window: the request to close it (WM_DELETE_WINDOW),
// as when a person clicks the manager's close button.
#pragma once

#include <string>

// False when the display could not be reached.
bool AskWindowToClose(const std::string& display, unsigned long window);

// Whether some client holds the pointer grabbed (a program's open drop-down list does): asked
// by trying to grab it. False when the display could not be reached.
bool PointerIsGrabbed(const std::string& display);
