// X keys as the window system's keys: the virtual key names the key (the same for its shifted
// and unshifted character), the character is what it types in Windows-1252, and what has no
// key of its own is typed through VK_PACKET.
#include <gtest/gtest.h>

#define XK_PUBLISHING
#include <X11/keysym.h>

#include "win/input.h"
#include "win/messages.h"
#include "x11/X11Keys.h"

namespace {

using zqw::x11::MeaningOfKey;

TEST(X11Keys, KeysGiveTheirVirtualKeyAndWhatTheyType) {
  struct Case {
    const char* what;
    unsigned long unshifted, typed;
    const char* text;  // what Xlib's lookup gave
    UINT vk;
    BYTE character;
  };
  const Case cases[] = {
      {"a", XK_a, XK_a, "a", 'A', 'a'},
      {"shift+a", XK_a, XK_A, "A", 'A', 'A'},
      {"ctrl+a", XK_a, XK_a, "\x01", 'A', 0x01},
      {"1", XK_1, XK_1, "1", '1', '1'},
      {"shift+1", XK_1, XK_exclam, "!", '1', '!'},
      {"space", XK_space, XK_space, " ", VK_SPACE, ' '},
      {"comma", XK_comma, XK_comma, ",", 0xBC, ','},
      {"shift+slash", XK_slash, XK_question, "?", 0xBF, '?'},
      {"Enter", XK_Return, XK_Return, "\r", VK_RETURN, '\r'},
      {"keypad Enter", XK_KP_Enter, XK_KP_Enter, "\r", VK_RETURN, '\r'},
      {"Tab", XK_Tab, XK_Tab, "\t", VK_TAB, '\t'},
      {"shift+Tab", XK_Tab, XK_ISO_Left_Tab, "", VK_TAB, 0},
      {"Backspace", XK_BackSpace, XK_BackSpace, "\b", VK_BACK, 0x08},
      {"Escape", XK_Escape, XK_Escape, "\x1b", VK_ESCAPE, 0x1B},
      // Keys that move or edit type nothing, whatever the lookup made of them.
      {"Delete", XK_Delete, XK_Delete, "\x7f", VK_DELETE, 0},
      {"Left", XK_Left, XK_Left, "", VK_LEFT, 0},
      {"keypad Home without Num Lock", XK_KP_Home, XK_KP_Home, "", VK_HOME, 0},
      {"F4", XK_F4, XK_F4, "", VK_F4, 0},
      {"Shift", XK_Shift_L, XK_Shift_L, "", VK_SHIFT, 0},
      {"Alt", XK_Alt_L, XK_Alt_L, "", VK_MENU, 0},
      {"keypad 7 with Num Lock", XK_KP_Home, XK_KP_7, "7", 0x67, '7'},
      // Letters a US keyboard lacks come as themselves.
      {"e acute", XK_eacute, XK_eacute, "\xe9", VK_PACKET, 0xE9},
      {"e acute, looked up as UTF-8", XK_eacute, XK_eacute, "\xc3\xa9", VK_PACKET, 0xE9},
      {"euro sign", XK_EuroSign, XK_EuroSign, "", VK_PACKET, 0x80},
      {"Unicode keysym for the euro sign", 0x10020AC, 0x10020AC, "", VK_PACKET, 0x80},
      {"em dash", XK_emdash, XK_emdash, "", VK_PACKET, 0x97},
      {"s caron", XK_scaron, XK_scaron, "", VK_PACKET, 0x9A},
      {"oe", XK_oe, XK_oe, "", VK_PACKET, 0x9C},
      // What Windows-1252 cannot write types nothing, and a dead key is no key.
      {"Greek alpha", XK_Greek_alpha, XK_Greek_alpha, "", 0, 0},
      {"Unicode keysym for a CJK letter", 0x1004E2D, 0x1004E2D, "", 0, 0},
      {"dead acute", XK_dead_acute, XK_dead_acute, "", 0, 0},
      {"the replacement character", 0x100FFFD, 0x100FFFD, "", 0, 0},
  };
  for (const Case& c : cases) {
    const auto m = MeaningOfKey(c.unshifted, c.typed, c.text, static_cast<int>(std::char_traits<char>::length(c.text)));
    EXPECT_EQ(m.virtual_key, c.vk) << c.what;
    EXPECT_EQ(m.character, c.character) << c.what;
  }
}

}  // namespace
