/*
 * Turns pointer, Space, focus and capture events into changes of three flags, and returns an
 * Effect telling the caller what to carry out. The redraw answer depends on the old pressed look,
 * so it is worked out before pushed_ is overwritten. A pointer press and a held Space can overlap;
 * when the pointer press ends, the look falls back to space_held_.
 */
#include "user/ButtonBehavior.h"

namespace zqw::user {

ButtonBehavior::Effect ButtonBehavior::PointerDown(bool inside) {
  Effect e;
  if (!inside) return e;
  tracking_ = true;
  e.take_capture = true;
  e.redraw = !pushed_;
  pushed_ = true;
  return e;
}

ButtonBehavior::Effect ButtonBehavior::PointerMove(bool inside) {
  Effect e;
  if (!tracking_) return e;
  e.redraw = pushed_ != inside;
  pushed_ = inside;
  return e;
}

ButtonBehavior::Effect ButtonBehavior::PointerUp(bool inside) {
  Effect e;
  if (!tracking_) return e;
  // Cleared before the caller releases the capture, so the CaptureLost that follows finds no press
  // and does nothing.
  tracking_ = false;
  e.release_capture = true;
  e.clicked = inside && pushed_;
  e.redraw = pushed_;
  pushed_ = space_held_;
  return e;
}

ButtonBehavior::Effect ButtonBehavior::SpaceDown() {
  Effect e;
  if (tracking_ || space_held_) return e;  // an auto-repeat changes nothing
  space_held_ = true;
  e.redraw = !pushed_;
  pushed_ = true;
  return e;
}

ButtonBehavior::Effect ButtonBehavior::SpaceUp() {
  Effect e;
  if (!space_held_) return e;
  space_held_ = false;
  // With the pointer press still going on, its release decides about the click, not the key.
  if (tracking_) return e;
  e.clicked = pushed_;
  e.redraw = pushed_;
  pushed_ = false;
  return e;
}

ButtonBehavior::Effect ButtonBehavior::FocusLost() {
  Effect e;
  e.redraw = pushed_;
  e.release_capture = tracking_;
  tracking_ = false;
  space_held_ = false;
  pushed_ = false;
  return e;
}

ButtonBehavior::Effect ButtonBehavior::CaptureLost() {
  Effect e;
  if (!tracking_) return e;
  tracking_ = false;
  e.redraw = pushed_ != space_held_;
  pushed_ = space_held_;
  return e;
}

ButtonBehavior::Effect ButtonBehavior::SetPushed(bool pushed) {
  Effect e;
  e.redraw = pushed_ != pushed;
  pushed_ = pushed;
  return e;
}

}  // namespace zqw::user
