// The window system's headless input as tests play it: a script of keys and clicks for the
// dialog that runs next, and a clean start with nothing left from an earlier test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "win/input.h"
#include "win/msgbox.h"

// No script, no input reports and no message boxes remembered from before.
inline void ClearHeadlessInput() {
  ZqwClearInputScript();
  ZqwClearInputReports();
  ZqwClearMessageBoxLog();
}

// Plays `script` as the input of what runs next; a script that does not parse fails the test.
inline void PlayInputScript(const std::string& script) {
  char error[256] = "";
  EXPECT_TRUE(ZqwSetInputScript(script.c_str(), error, sizeof(error))) << error;
}
