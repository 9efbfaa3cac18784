// Keysyms to virtual keys and Windows-1252 characters (US layout names for the keys that have
// virtual keys of their own; every other character is typed as itself through VK_PACKET).
#include "x11/X11Keys.h"

// The publishing keysyms (dashes, quotation marks, the dagger) are not among the default sets.
#define XK_PUBLISHING
#include <X11/keysym.h>

#include <array>

#include "win/input.h"
#include "win/messages.h"
#include "zqwtext/Cp1252.h"

namespace zqw::x11 {

namespace {

// Virtual keys without names in the Win32 subset.
constexpr UINT kNumpad0 = 0x60;
constexpr UINT kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F;

// The punctuation keys of a US keyboard, named by their unshifted character.
UINT oem_key(unsigned long c) {
  switch (c) {
    case ';': return 0xBA;
    case '=': return 0xBB;
    case ',': return 0xBC;
    case '-': return 0xBD;
    case '.': return 0xBE;
    case '/': return 0xBF;
    case '`': return 0xC0;
    case '[': return 0xDB;
    case '\\': return 0xDC;
    case ']': return 0xDD;
    case '\'': return 0xDE;
    default: return 0;
  }
}

// Keys that move, edit or command rather than type.
UINT command_key(unsigned long keysym) {
  switch (keysym) {
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_KP_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Prior:
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_KP_Begin:
    case XK_Clear: return VK_CLEAR;
    case XK_Pause: return VK_PAUSE;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_Caps_Lock: return VK_CAPITAL;
    default: break;
  }
  if (keysym >= XK_F1 && keysym <= XK_F12) return VK_F1 + static_cast<UINT>(keysym - XK_F1);
  return 0;
}

// Keys whose character is given by the key itself, not by the layout's text.
bool types_nothing(UINT vk) {
  switch (vk) {
    case VK_DELETE:
    case VK_INSERT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_CLEAR:
    case VK_PAUSE:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL: return true;
    default: return vk >= VK_F1 && vk <= VK_F12;
  }
}

// Named keysyms for what Windows-1252 has in 0x80-0x9F, and their bytes.
struct Named {
  unsigned long keysym;
  BYTE byte;
};
constexpr Named kNamed[] = {
    {XK_EuroSign, 0x80},
    {XK_singlelowquotemark, 0x82},
    {XK_doublelowquotemark, 0x84},
    {XK_ellipsis, 0x85},
    {XK_dagger, 0x86},
    {XK_doubledagger, 0x87},
    {XK_permille, 0x89},
    {XK_Scaron, 0x8A},
    {XK_OE, 0x8C},
    {XK_Zcaron, 0x8E},
    {XK_leftsinglequotemark, 0x91},
    {XK_rightsinglequotemark, 0x92},
    {XK_leftdoublequotemark, 0x93},
    {XK_rightdoublequotemark, 0x94},
    {XK_enfilledcircbullet, 0x95},
    {XK_endash, 0x96},
    {XK_emdash, 0x97},
    {XK_trademark, 0x99},
    {XK_scaron, 0x9A},
    {XK_oe, 0x9C},
    {XK_zcaron, 0x9E},
    {XK_Ydiaeresis, 0x9F},
};

BYTE byte_of_code_point(char32_t u) {
  const std::optional<unsigned char> byte = zqw::text::UnicodeToCp1252(u);
  return byte ? static_cast<BYTE>(*byte) : 0;
}

}  // namespace

BYTE Cp1252OfKeysym(unsigned long keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return static_cast<BYTE>(keysym);
  if ((keysym & 0xFF000000UL) == 0x01000000UL) {
    const char32_t u = static_cast<char32_t>(keysym & 0x00FFFFFFUL);
    // Control characters are never typed as characters of their own.
    if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return 0;
    return byte_of_code_point(u);
  }
  for (const Named& n : kNamed)
    if (n.keysym == keysym) return n.byte;
  return 0;
}

KeyMeaning MeaningOfKey(unsigned long unshifted, unsigned long typed, const char* text, int length) {
  KeyMeaning m;
  if (UINT vk = command_key(typed); vk != 0) {
    m.virtual_key = vk;
  } else if (typed >= XK_KP_0 && typed <= XK_KP_9) {
    m.virtual_key = kNumpad0 + static_cast<UINT>(typed - XK_KP_0);
  } else if (typed == XK_KP_Multiply || typed == XK_KP_Add || typed == XK_KP_Subtract || typed == XK_KP_Decimal ||
             typed == XK_KP_Divide || typed == XK_KP_Separator) {
    m.virtual_key = typed == XK_KP_Multiply   ? kMultiply
                    : typed == XK_KP_Add      ? kAdd
                    : typed == XK_KP_Subtract ? kSubtract
                    : typed == XK_KP_Divide   ? kDivide
                                              : kDecimal;
  } else if (UINT own = command_key(unshifted); own != 0) {
    m.virtual_key = own;
  } else if (unshifted >= 'a' && unshifted <= 'z') {
    m.virtual_key = static_cast<UINT>(unshifted - 'a' + 'A');
  } else if (unshifted >= 'A' && unshifted <= 'Z') {
    m.virtual_key = static_cast<UINT>(unshifted);
  } else if (unshifted >= '0' && unshifted <= '9') {
    m.virtual_key = static_cast<UINT>(unshifted);
  } else if (unshifted == ' ') {
    m.virtual_key = VK_SPACE;
  } else if (UINT oem = oem_key(unshifted); oem != 0) {
    m.virtual_key = oem;
  }
  if (types_nothing(m.virtual_key)) return m;

  // The character: what the lookup typed (Latin-1 agrees with Windows-1252 where both have a
  // character, and gives the control characters of Ctrl+letter, Enter, Tab, Backspace and
  // Escape), else the character the keysym stands for.
  if (length == 1) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (c != 0x7F && !(c >= 0x80 && c < 0xA0)) m.character = c;
  }
  if (m.character == 0 && length != 1) m.character = Cp1252OfKeysym(typed);
  if (m.virtual_key == 0 && m.character != 0) m.virtual_key = VK_PACKET;
  return m;
}

}  // namespace zqw::x11
