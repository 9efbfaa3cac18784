// The dialog sample: a dialog with one control of each kind the platform builds (static text,
// multi-line edit, drop-down list, push button) and two icon buttons, so that a person can see
// how the controls look and behave. Headless, it plays its own short script and captures the
// dialog to a PNG file; given a script of the host's (--script), it plays that one instead; on
// a display it opens as a real window for a person to work. In those two cases the PNG file
// shows the dialog as it was when it closed.
#pragma once

#include <string>

namespace zqwcli {

struct DialogSampleResult {
  int closed_with = 0;  // IDOK (Go to) or IDCANCEL (Close, Escape, the close box)
  std::string entry;    // the drop-down list's chosen entry (Windows-1252)
  std::string note;     // the edit's text (Windows-1252)
};

// Runs the sample and writes its capture to `png_path`; false with `error` set on failure.
bool RunDialogSample(const std::string& png_path, DialogSampleResult& result, std::string& error);

}  // namespace zqwcli
