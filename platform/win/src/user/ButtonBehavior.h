// What a push button does with input, apart from any window or drawing: it is pressed while
// the pointer stays on it after a press and clicks on release only if still pressed; the Space
// key presses it and clicks on release; losing the focus or the capture cancels a press.
#pragma once

namespace zqw::user {

class ButtonBehavior {
 public:
  struct Effect {
    bool clicked = false;  // send BN_CLICKED
    bool redraw = false;   // the pressed look changed
    bool take_capture = false;
    bool release_capture = false;
  };

  Effect PointerDown(bool inside);
  Effect PointerMove(bool inside);
  Effect PointerUp(bool inside);
  Effect SpaceDown();
  Effect SpaceUp();
  Effect FocusLost();
  Effect CaptureLost();
  // BM_SETSTATE: the pressed look only, no click.
  Effect SetPushed(bool pushed);

  bool pushed() const { return pushed_; }
  bool tracking() const { return tracking_; }

 private:
  bool tracking_ = false;  // the left button went down on it and is still held
  bool space_held_ = false;
  bool pushed_ = false;
};

}  // namespace zqw::user
