// Which input source the window system uses when the host has set none of its own: the
// headless script source or the X11 display source (setting ZQW_DISPLAY; by default a script
// selects the headless source, else a DISPLAY selects X11, else headless).
#pragma once

#include <string>

#include "win/input.h"

namespace zqw::user {

enum class DisplayKind { Headless, X11 };

struct DisplayDecision {
  DisplayKind kind = DisplayKind::Headless;
  std::string report;  // a setting that could not be followed, said why (empty when none)
};

// The rule itself, from the settings' values (NULL or empty when unset), whether a script was
// given (ZQW_SCRIPT, or by a call) and whether this build has the X11 source.
DisplayDecision DecideDisplay(const char* zqw_display, const char* display, bool script_given, bool x11_built);

// The source chosen by the rule, decided (and the X display opened) the first time it is
// needed; a display that cannot be opened leaves the headless source, with a report.
InputSource& DefaultSource();
DisplayKind DefaultSourceKind();

}  // namespace zqw::user
