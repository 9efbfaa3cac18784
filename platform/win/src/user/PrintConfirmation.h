// The print dialog's window: the stand-in of the print dialog shows which PDF file the
// document goes to and lets the user print or cancel.
#pragma once

#include <string>

#include "win/window.h"

namespace zqw::user {

// A modal window owned by `owner` naming `path`, with Print (IDOK) and Cancel. True for Print.
// When no input comes it prints: the host chose the file, and the window only confirms it.
bool ConfirmPrintToFile(HWND owner, const std::string& path);

}  // namespace zqw::user
