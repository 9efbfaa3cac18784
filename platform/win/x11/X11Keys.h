// What an X key event means to the window system: the virtual key of the key that was
// pressed and the Windows-1252 character it types. Pure functions of keysyms, so that the
// table is checked without a display.
#pragma once

#include "win/types.h"

namespace zqw::x11 {

struct KeyMeaning {
  UINT virtual_key = 0;  // 0: a key the window system has no use for (a dead key, a compose key)
  BYTE character = 0;    // what the key types (0 none)
};

// `unshifted` is the key's keysym without modifiers (index 0 of its mapping), which names the
// key the way a virtual key does ('1' for both 1 and !); `typed` is the keysym the event stands
// for with its modifiers, and `text`/`length` what Xlib's lookup made of it (Latin-1). Keys
// without a virtual key of their own type their character through VK_PACKET.
KeyMeaning MeaningOfKey(unsigned long unshifted, unsigned long typed, const char* text, int length);

// The Windows-1252 byte of a keysym that stands for a character (Latin-1 keysyms, the Unicode
// keysyms and the named ones for the letters and signs Windows-1252 adds); 0 for none.
BYTE Cp1252OfKeysym(unsigned long keysym);

}  // namespace zqw::x11
