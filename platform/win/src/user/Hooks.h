// The hooks the window system calls.
#pragma once

#include "win/window.h"

namespace zqw::user {
// Calls the WH_CBT hooks, newest first; true when one asks to prevent the action.
bool CallCbtHooks(int code, WPARAM wparam, LPARAM lparam);
}  // namespace zqw::user
