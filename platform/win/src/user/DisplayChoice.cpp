// Choosing the default input source. The X11 source exists only in builds that found Xlib
// (ZQW_HAVE_X11); without it everything runs headless.
#include "user/DisplayChoice.h"

#include <cstdlib>
#include <memory>

#include "draw/WindowImages.h"
#include "user/Input.h"
#include "user/ScriptSource.h"

namespace zqw::user {

namespace {

constexpr bool kX11Built = ZQW_HAVE_X11 != 0;

bool given(const char* value) { return value != nullptr && *value != '\0'; }

struct Chosen {
  bool decided = false;
  DisplayKind kind = DisplayKind::Headless;
  std::unique_ptr<InputSource> display;  // the X11 source, when chosen and open
};

Chosen& chosen() {
  static Chosen c;
  return c;
}

// The display source lives with the drawing half (it shows what windows painted).
std::unique_ptr<InputSource> open_x11(std::string& why) { return draw::OpenDisplaySource(why); }

void decide() {
  Chosen& c = chosen();
  if (c.decided) return;
  c.decided = true;
  const bool script = given(std::getenv("ZQW_SCRIPT")) || ZqwInputScriptRemaining() > 0;
  const DisplayDecision d = DecideDisplay(std::getenv("ZQW_DISPLAY"), std::getenv("DISPLAY"), script, kX11Built);
  if (!d.report.empty()) Report(d.report);
  if (d.kind != DisplayKind::X11) return;
  std::string why;
  c.display = open_x11(why);
  if (!c.display) {
    Report(why + ": dialogs run headless");
    return;
  }
  c.kind = DisplayKind::X11;
}

}  // namespace

InputSource& DefaultSource() {
  decide();
  Chosen& c = chosen();
  return c.display ? *c.display : HeadlessSource();
}

DisplayKind DefaultSourceKind() {
  decide();
  return chosen().kind;
}

}  // namespace zqw::user

extern "C" LPCSTR ZqwInputDisplay(void) {
  return zqw::user::DefaultSourceKind() == zqw::user::DisplayKind::X11 ? "x11" : "headless";
}
