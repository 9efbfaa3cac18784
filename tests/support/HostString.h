// A string of the host's resource table as a test reads it: the text a dialog or message box
// of the module must show.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "afx/CString.h"

// The string `id` of the current resource chain; a string that is not there fails the test.
inline std::string HostString(UINT id) {
  CString text;
  EXPECT_TRUE(text.LoadString(id)) << id;
  return text.GetString();
}
