// The display input source: the window system's top-level windows as X windows, and the
// pointer, buttons, wheel and keys of the X display as its device input.
#pragma once

#include <memory>
#include <string>

#include "win/input.h"

namespace zqw::x11 {

// The source on the display named by DISPLAY; NULL, with the reason, when it cannot open.
std::unique_ptr<InputSource> OpenX11Source(std::string& why);

}  // namespace zqw::x11
