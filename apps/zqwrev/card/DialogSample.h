// The dialog sample: a dialog with one control of each kind the platform builds (static text,
// multi-line edit, drop-down list, push button) and two icon buttons, played by a short script
// and captured to a PNG file, so that a person can see how the controls look and behave.
#pragma once

#include <string>

namespace zqwcli {

// Runs the sample and writes its capture to `png_path`; false with `error` set on failure.
bool RunDialogSample(const std::string& png_path, std::string& error);

}  // namespace zqwcli
