// Inside libzqwwin: the drawing library, loaded on the first call that needs it.
#pragma once

#include "draw/DrawingLibrary.h"

namespace zqw::draw {

// The drawing library's calls. The first call loads the library from the folder libzqwwin
// was loaded from; when it cannot be loaded (missing, damaged, of another version), one line
// on standard error says why and the process ends with exit code 1: the drawing calls have no
// way to report it, and going on without drawing would pass blank images and empty prints off
// as done.
const DrawingCalls& Drawing();

}  // namespace zqw::draw
