// The list sample: the HTML list control in the host's review list dialog, with 30 rows of the
// review list's kind (state images from the host's strip, grid lines) and one path shortened
// to its room, played by a script that selects a row, scrolls to the middle of the list with
// the wheel, selects another row there and captures the dialog to a PNG file.
#pragma once

#include <string>

namespace zqwcli {

// Runs the sample and writes its capture to `png_path`; false with `error` set on failure.
bool RunListSample(const std::string& png_path, std::string& error);

}  // namespace zqwcli
