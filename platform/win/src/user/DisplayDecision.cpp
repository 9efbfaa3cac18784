// The rule that chooses the default input source, apart from the sources themselves.
#include <string_view>

#include "user/DisplayChoice.h"

namespace zqw::user {

namespace {

bool given(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

// An explicit setting wins over everything else, even when it cannot be followed: it then ends in
// headless with a report, never in the automatic choice.
DisplayDecision DecideDisplay(const char* zqw_display, const char* display, bool script_given, bool x11_built) {
  DisplayDecision d;
  if (given(zqw_display)) {
    const std::string_view wanted = zqw_display;
    if (wanted == "headless") return d;
    if (wanted == "x11") {
      if (x11_built) {
        d.kind = DisplayKind::X11;
        // The display is still chosen here; the report only tells that the script loses.
        if (script_given) d.report = "ZQW_DISPLAY=x11: the script is not played, input comes from the display";
      } else d.report = "ZQW_DISPLAY=x11, but this build has no X11 display: dialogs run headless";
      return d;
    }
    d.report = "ZQW_DISPLAY=" + std::string(wanted) + " is neither headless nor x11: dialogs run headless";
    return d;
  }
  // Without a setting, a script or a missing DISPLAY keeps the headless default silently.
  if (!script_given && given(display) && x11_built) d.kind = DisplayKind::X11;
  return d;
}

}  // namespace zqw::user
