// The headless input source. Each time a loop waits it plays one script step (or one phase of
// a step that has to see the effect of its first part, like opening a drop-down list before
// clicking an entry), as device input at the screen positions of the windows. A message box
// first takes a queued answer, then the script, then the host's responder.
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "user/Dialogs.h"
#include "user/Input.h"
#include "user/MessageBoxes.h"
#include "user/NonClient.h"
#include "user/Script.h"
#include "user/ScriptSource.h"
#include "win/capture.h"
#include "win/input.h"

namespace zqw::user {

namespace {

// Steps of one script command: the clock moves on by this much before each, so that two
// separate clicks never make a double click.
constexpr DWORD kStepPause = 1000;

// Cuts the message to fit and always ends it with a zero: with size 4, "cannot" becomes "can". An
// empty text clears the caller's buffer; a null buffer or a size below 1 is left alone.
void copy_error(const std::string& text, LPSTR error, int size) {
  if (error == nullptr || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(error, n);
  error[n] = '\0';
}

// The pointer moves first, so that the presses land on `p`. The clock does not move between the
// presses, which is what lets two of them count as a double click.
void click_at(POINT p, int button, int times) {
  ZqwInputMouseMove(p.x, p.y);
  for (int i = 0; i < times; ++i) {
    ZqwInputMouseButton(button, TRUE);
    ZqwInputMouseButton(button, FALSE);
  }
}

// Modifiers go down before the key and come up after it, in reverse order, so they are held for
// the whole press. The character goes with the key-down call only.
void press_chord(const KeyChord& chord) {
  if (chord.shift) ZqwInputKey(VK_SHIFT, TRUE, 0);
  if (chord.control) ZqwInputKey(VK_CONTROL, TRUE, 0);
  if (chord.alt) ZqwInputKey(VK_MENU, TRUE, 0);
  ZqwInputKey(chord.virtual_key, TRUE, chord.character);
  ZqwInputKey(chord.virtual_key, FALSE, 0);
  if (chord.alt) ZqwInputKey(VK_MENU, FALSE, 0);
  if (chord.control) ZqwInputKey(VK_CONTROL, FALSE, 0);
  if (chord.shift) ZqwInputKey(VK_SHIFT, FALSE, 0);
}

// GetDlgItem looks at direct children only, hence the recursion. When an id occurs more than once,
// a direct child wins over deeper ones.
HWND find_control(HWND window, int id) {
  if (HWND direct = GetDlgItem(window, id)) return direct;
  // Deeper descendants, first found in tree order.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND found = find_control(child, id)) return found;
  return nullptr;
}

// Plays the steps one at a time, the front of steps_ being the current one. Next hands it to play,
// which ends in done or fail and so removes it; only the opening phase of a select leaves it in
// place for the next call. A step that fails is reported and dropped, and the script goes on with
// the following one.
class ScriptSource final : public InputSource {
 public:
  InputStatus Next(HWND waiting) override {
    load_setting_once();
    const HWND active = waiting ? waiting : GetActiveWindow();
    if (waiting && IsMessageBoxWindow(waiting)) {
      int answer = 0;
      if (TakeQueuedMessageBoxAnswer(answer)) {
        answer_box(waiting, answer, 0);
        return InputStatus::Delivered;
      }
      // The responder is asked only once the script has run out. While steps remain, the box is
      // handled by the next step, which may be an answer, a click or a key.
      if (steps_.empty()) {
        if (AskMessageBoxResponder(waiting, answer)) {
          answer_box(waiting, answer, 0);
          return InputStatus::Delivered;
        }
        return InputStatus::Exhausted;
      }
    }
    if (steps_.empty()) return InputStatus::Exhausted;
    play(steps_.front(), active);
    // Also returned when the step failed; the failed step is gone by then, so the next call goes
    // on with another.
    return InputStatus::Delivered;
  }

  // Parses before touching any state, so a faulty script leaves the earlier one in place.
  bool Set(const std::string& text, std::string& error) {
    ScriptParse parsed = ParseScript(text);
    if (!parsed.error.empty()) {
      error = parsed.error;
      return false;
    }
    steps_.assign(parsed.steps.begin(), parsed.steps.end());
    // The replaced script may have stopped between the two phases of a select.
    phase_ = 0;
    setting_read_ = true;  // a script given by a call replaces the setting
    return true;
  }

  void Clear() {
    steps_.clear();
    phase_ = 0;
    // Otherwise the next wait could load the script of ZQW_SCRIPT after the caller had asked for
    // none.
    setting_read_ = true;
  }

  // Counts a select that is between its phases. A script named by ZQW_SCRIPT counts only after the
  // first Next has loaded it.
  size_t Remaining() const { return steps_.size(); }

 private:
  void load_setting_once() {
    if (setting_read_) return;
    // Set before the attempt, so that a script that cannot be loaded is reported once and not at
    // each wait.
    setting_read_ = true;
    const char* path = std::getenv("ZQW_SCRIPT");
    if (path == nullptr || *path == '\0') return;
    std::string error;
    if (!load_file(path, error)) Report("the script of ZQW_SCRIPT was not played: " + error);
  }

 public:
  bool load_file(const std::string& path, std::string& error) {
    // Binary mode passes the bytes on unchanged; the parser deals with '\r' itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot read " + path;
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Set(text.str(), error)) {
      error = path + ": " + error;
      return false;
    }
    return true;
  }

 private:
  // phase_ belongs to the front step, so the two must change together.
  void done() {
    steps_.pop_front();
    phase_ = 0;
  }

  void fail(const ScriptStep& step, const std::string& why) {
    // The report has to come before done: `step` refers to the front of steps_ and dangles once
    // that is popped. For the same reason callers must not use the step after done or fail.
    Report("script line " + std::to_string(step.line) + ": " + why);
    done();
  }

  // The screen point of a target in the active window.
  bool resolve(const ScriptStep& step, const ScriptTarget& target, HWND active, POINT& out) {
    if (active == nullptr || !IsWindow(active)) {
      fail(step, "no window is open");
      return false;
    }
    switch (target.kind) {
      case ScriptTarget::Kind::Control: {
        HWND control = find_control(active, target.id);
        // A hidden control is refused like a missing one, since a click at its place would reach
        // some other window.
        if (control == nullptr || !IsWindowVisible(control)) {
          fail(step, "the window has no visible control " + std::to_string(target.id));
          return false;
        }
        if (target.has_offset) {
          // The offset counts from the control's client area, while the centre below is that of
          // its whole window rectangle, borders included.
          out = target.at;
          ClientToScreen(control, &out);
        } else {
          RECT r;
          GetWindowRect(control, &r);
          out = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        return true;
      }
      case ScriptTarget::Kind::Point:
        out = target.at;
        ClientToScreen(active, &out);
        return true;
      case ScriptTarget::Kind::Caption:
      case ScriptTarget::Kind::CloseBox: {
        Window* w = Find(active);
        const RECT box = target.kind == ScriptTarget::Kind::Caption ? CaptionRect(w) : CloseBoxRect(w);
        // An empty rectangle means that the window has no such part.
        if (box.right <= box.left) {
          fail(step, target.kind == ScriptTarget::Kind::Caption ? "the window has no caption"
                                                                : "the window has no close box");
          return false;
        }
        // The rectangles are relative to the window's corner, so its origin is added. A caption
        // from 4 to 304 gives x = 4 + 300 / 3 = 104.
        const POINT origin = WindowScreenOrigin(w);
        // A third of the way along the caption keeps clear of the close box.
        const int x = target.kind == ScriptTarget::Kind::Caption ? box.left + (box.right - box.left) / 3
                                                                 : (box.left + box.right) / 2;
        out = POINT{origin.x + x, origin.y + (box.top + box.bottom) / 2};
        return true;
      }
      case ScriptTarget::Kind::None: break;
    }
    fail(step, "no target");
    return false;
  }

  // Clicks the button whose id is the answer, so the box closes through its usual input path. The
  // clock is moved here because Next calls this without going through play.
  void answer_box(HWND box, int answer, int line) {
    HWND button = GetDlgItem(box, answer);
    if (button && IsWindowVisible(button) && IsWindowEnabled(button)) {
      ZqwInputAdvanceClock(kStepPause);
      RECT r;
      GetWindowRect(button, &r);
      click_at(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, ZQW_BUTTON_LEFT, 1);
      return;
    }
    // An answer the box has no button for counts as closing the box.
    if (line)
      Report("script line " + std::to_string(line) + ": the message box has no button " + std::to_string(answer) +
             ": it was closed");
    if (DialogState* d = DialogOf(box)) EndDialog(box, d->want_of_input_result);
  }

  void play(const ScriptStep& step, HWND active) {
    // Only at the start of a step; the second phase of a select belongs to the same step.
    if (phase_ == 0) ZqwInputAdvanceClock(kStepPause);
    POINT p{0, 0};
    switch (step.kind) {
      case ScriptStep::Kind::Click:
      case ScriptStep::Kind::DoubleClick:
      case ScriptStep::Kind::RightClick:
        if (!resolve(step, step.target, active, p)) return;
        click_at(p, step.kind == ScriptStep::Kind::RightClick ? ZQW_BUTTON_RIGHT : ZQW_BUTTON_LEFT,
                 step.kind == ScriptStep::Kind::DoubleClick ? 2 : 1);
        return done();
      case ScriptStep::Kind::Move:
        if (!resolve(step, step.target, active, p)) return;
        ZqwInputMouseMove(p.x, p.y);
        return done();
      case ScriptStep::Kind::Drag: {
        POINT to{0, 0};
        // Both ends are resolved before the button goes down, so a missing end point cannot leave
        // the button held.
        if (!resolve(step, step.target, active, p) || !resolve(step, step.to, active, to)) return;
        ZqwInputMouseMove(p.x, p.y);
        ZqwInputMouseButton(ZQW_BUTTON_LEFT, TRUE);
        constexpr int kSteps = 5;
        // Five moves make the drag visible to the window on its way. From x 100 to 200 they go to
        // 120, 140, 160, 180 and 200; multiplying before dividing makes the last one land exactly
        // on the end point.
        for (int i = 1; i <= kSteps; ++i)
          ZqwInputMouseMove(p.x + (to.x - p.x) * i / kSteps, p.y + (to.y - p.y) * i / kSteps);
        ZqwInputMouseButton(ZQW_BUTTON_LEFT, FALSE);
        return done();
      }
      case ScriptStep::Kind::Key: press_chord(step.key); return done();
      case ScriptStep::Kind::Type:
        // The unsigned type keeps bytes above 7F from turning negative. The whole text is typed
        // within one step.
        for (unsigned char c : step.text) press_chord(KeyForCharacter(c));
        return done();
      case ScriptStep::Kind::Select: return play_select(step, active);
      case ScriptStep::Kind::Wheel:
        if (step.target.kind != ScriptTarget::Kind::None) {
          if (!resolve(step, step.target, active, p)) return;
          ZqwInputMouseMove(p.x, p.y);
        }
        // One notch is WHEEL_DELTA, 120, so 2 notches send 240.
        ZqwInputWheel(step.number * WHEEL_DELTA);
        return done();
      case ScriptStep::Kind::Answer:
        if (active == nullptr || !IsMessageBoxWindow(active)) return fail(step, "no message box is open to answer");
        answer_box(active, step.number, step.line);
        return done();
      case ScriptStep::Kind::Capture:
        if (active == nullptr || !ZqwCaptureWindowToPng(active, step.text.c_str()))
          return fail(step, "cannot capture the window to " + step.text);
        return done();
      // Moves the input clock in addition to the pause before each step: "wait 500" advances it by
      // 1500 in all.
      case ScriptStep::Kind::Wait: ZqwInputAdvanceClock(static_cast<DWORD>(step.number)); return done();
    }
  }

  // Takes two calls of Next: the first clicks the list open, and the waiting loop handles that
  // click before the second one clicks the entry. The control and the index are looked up again in
  // the second call, because the window may have changed in between.
  void play_select(const ScriptStep& step, HWND active) {
    HWND combo = active ? find_control(active, step.target.id) : nullptr;
    char class_name[32] = "";
    if (combo) GetClassNameA(combo, class_name, sizeof(class_name));
    if (combo == nullptr || std::string(class_name) != "COMBOBOX")
      return fail(step, "the window has no drop-down list " + std::to_string(step.target.id));
    // The search starts at -1, that is, before the first entry. A text that is not found gives
    // CB_ERR, -1, which the range test below catches.
    const int index = step.by_index ? step.number
                                    : static_cast<int>(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                    reinterpret_cast<LPARAM>(step.text.c_str())));
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    if (index < 0 || index >= count)
      return fail(step, "the drop-down list " + std::to_string(step.target.id) + " has no entry " +
                            (step.by_index ? "#" + std::to_string(step.number) : "\"" + step.text + "\""));
    if (phase_ == 0) {
      // First open the list with a click on the control, unless it is open already.
      if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) {
        RECT r;
        GetWindowRect(combo, &r);
        click_at(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, ZQW_BUTTON_LEFT, 1);
      }
      phase_ = 1;
      return;
    }
    POINT entry{0, 0};
    if (!ComboEntryScreenPoint(combo, index, &entry)) return fail(step, "the drop-down list did not open");
    click_at(entry, ZQW_BUTTON_LEFT, 1);
    done();
  }

  std::deque<ScriptStep> steps_;
  // 0 at the start of a step, 1 once a select has dealt with opening its list.
  int phase_ = 0;
  bool setting_read_ = false;
};

// The one instance, made on first use, so that the input loop and the C functions below share the
// same script.
ScriptSource& script_source() {
  static ScriptSource source;
  return source;
}

}  // namespace

InputSource& HeadlessSource() { return script_source(); }

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

// NULL counts as an empty script, which removes the current steps. On success the error buffer is
// emptied, so it holds no old message.
BOOL ZqwSetInputScript(LPCSTR text, LPSTR error, int error_size) {
  std::string why;
  if (!script_source().Set(text ? text : "", why)) {
    copy_error(why, error, error_size);
    return FALSE;
  }
  copy_error("", error, error_size);
  return TRUE;
}

BOOL ZqwSetInputScriptFile(LPCSTR path, LPSTR error, int error_size) {
  std::string why;
  // With a null path load_file is not called and `why` stays empty, hence the separate message. A
  // file that cannot be read or parsed leaves the earlier script in place.
  if (path == nullptr || !script_source().load_file(path, why)) {
    copy_error(path ? why : "no file named", error, error_size);
    return FALSE;
  }
  copy_error("", error, error_size);
  return TRUE;
}

void ZqwClearInputScript(void) {
  script_source().Clear();
  // Queued answers have to go too, because Next takes them before it looks at the script.
  ClearQueuedMessageBoxAnswers();
  DiscardInput();
}

size_t ZqwInputScriptRemaining(void) { return script_source().Remaining(); }

}  // extern "C"
