// The headless input source: it plays a script, step by step, each time a loop waits.
#pragma once

#include "win/input.h"

namespace zqw::user {

// The one headless source of the process (the default source).
InputSource& HeadlessSource();

// Where a drop-down list's open list shows entry `index`, scrolling the list to it first;
// false when the list is not open or has no such entry (ComboControl.cpp).
bool ComboEntryScreenPoint(HWND combo, int index, POINT* point);

}  // namespace zqw::user
