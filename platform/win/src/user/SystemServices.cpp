// System metrics of the classic look, system cursors and icons, the beep.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "user/NonClient.h"
#include "user/UiState.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/window.h"

using namespace zqw::user;

namespace {

// The shared system cursors and icons: handles that only need to be told apart.
struct SharedHandle {
  // Set by system_handle when the handle is loaded, and read back by DrawIcon to choose the
  // picture.
  int id;
};

// A handle is the address of a slot in the caller's static table, so loading the same id again
// gives the same handle and nothing has to be freed. With `first` 32512, id 32514 takes slot 2;
// the table covers 32512 to 32519.
template <typename Handle>
Handle system_handle(ULONG_PTR id, std::array<SharedHandle, 8>& table, ULONG_PTR first) {
  if (id < first || id >= first + table.size()) {
    // The size cursors and the hand lie outside the main run; they share one slot.
    if (id == 32646 || id == 32649) return reinterpret_cast<Handle>(&table[7]);
    return nullptr;
  }
  SharedHandle& h = table[id - first];
  h.id = static_cast<int>(id);
  return reinterpret_cast<Handle>(&h);
}

// Marks the pixels to leave out when the icon is copied. No fill or mark colour below may equal
// it, or that part of the icon would vanish.
constexpr COLORREF kIconKey = RGB(255, 0, 255);

// The system icons, drawn as a message box shows them: a red disc with a cross, a blue disc
// with a question mark or an "i", a yellow triangle with an exclamation mark.
BOOL draw_system_icon(HDC dc, int x, int y, int id) {
  constexpr int kSize = 32;
  COLORREF fill = RGB(255, 255, 255), mark = RGB(0, 0, 0);
  const char* glyph = "";
  bool triangle = false;
  switch (id) {
    case 32513:
      fill = RGB(196, 43, 28);
      mark = RGB(255, 255, 255);
      glyph = "X";
      break;  // IDI_HAND
    case 32514:
      fill = RGB(0, 84, 166);
      mark = RGB(255, 255, 255);
      glyph = "?";
      break;  // IDI_QUESTION
    case 32515:
      fill = RGB(252, 200, 0);
      mark = RGB(0, 0, 0);
      glyph = "!";
      triangle = true;
      break;  // IDI_EXCLAMATION
    case 32516:
      fill = RGB(0, 84, 166);
      mark = RGB(255, 255, 255);
      glyph = "i";
      break;         // IDI_ASTERISK
    default: break;  // IDI_APPLICATION
  }
  // A COLORREF keeps red in its low byte, while a 32-bit bitmap pixel keeps blue there, so the two
  // are swapped: RGB(196, 43, 28) becomes 0x00C42B1C.
  auto rgb = [](COLORREF c) { return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
  std::vector<DWORD> pixels(kSize * kSize, rgb(kIconKey));
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      bool inside = false;
      if (id == 32512) {
        // A plain box of 28 by 24 pixels, which keeps the default white fill and gets no glyph.
        inside = px >= 2 && px < 30 && py >= 4 && py < 28;
      } else if (triangle) {
        // The half width grows by 0.55 pixels a row, from 0 at row 2 to 14.85 at row 29, where
        // columns 1 to 30 are filled.
        const double half = (py - 2) * 0.55;
        inside = py >= 2 && py < 30 && std::abs(px - 15.5) <= half;
      } else {
        // 15.5 is the middle of pixels 0 to 31, which keeps the disc symmetrical.
        const double dx = px - 15.5, dy = py - 15.5;
        inside = dx * dx + dy * dy <= 14.5 * 14.5;
      }
      if (inside) pixels[static_cast<size_t>(py * kSize + px)] = rgb(fill);
    }
  HBITMAP bitmap = CreateBitmap(kSize, kSize, 1, 32, pixels.data());
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  if (*glyph) {
    LOGFONTA lf{};
    lf.lfHeight = -22;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old_font = SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, mark);
    // The lower top edge moves the centred "!" down by two pixels, towards the wider part of the
    // triangle.
    RECT r{0, triangle ? 5 : 1, kSize, kSize};
    DrawTextA(memory, glyph, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // GDI does not delete an object properly while it is selected in a DC, so the old font goes
    // back first; the bitmap below is treated the same way.
    SelectObject(memory, old_font);
    DeleteObject(font);
  }
  // Pixels in the key colour are skipped, so the target shows through around the shape.
  const BOOL ok = TransparentBlt(dc, x, y, kSize, kSize, memory, 0, 0, kSize, kSize, kIconKey);
  SelectObject(memory, old_bitmap);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return ok;
}

}  // namespace

extern "C" {

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  if (dc == nullptr || icon == nullptr) return FALSE;
  // The handle is read as a SharedHandle, so it must come from LoadIconA; any other non-null value
  // would be dereferenced as one.
  return draw_system_icon(dc, x, y, reinterpret_cast<const SharedHandle*>(icon)->id);
}

// The metrics are fixed for the life of the process. An unknown index gives 0, which a caller
// cannot tell from a real zero such as SM_SWAPBUTTON.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return kScreenWidth;
    case SM_CYSCREEN: return kScreenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBarSize;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSIZE: return kCloseBoxWidth;
    case SM_CYSIZE: return kCloseBoxHeight;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    default: return 0;
  }
}

// Makes no sound but reports success, so callers carry on as usual.
BOOL MessageBeep(UINT) { return TRUE; }

HMODULE GetModuleHandleA(LPCSTR name) {
  // Registered once, on the first call; later calls return the same handle. Any non-null name
  // finds nothing, even "program".
  static const HMODULE program = ZqwRegisterCodeModule("program");
  return name == nullptr ? program : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // Cursors and icons have separate tables because their ids overlap: 32512 is both IDC_ARROW and
  // IDI_APPLICATION, and a shared slot would give both the same handle.
  static std::array<SharedHandle, 8> cursors{};
  // Only predefined cursors are served: a null instance and an integer id in place of a name.
  if (instance != nullptr || !IS_INTRESOURCE(name)) return nullptr;
  return system_handle<HCURSOR>(reinterpret_cast<ULONG_PTR>(name), cursors, 32512);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  static std::array<SharedHandle, 8> icons{};
  if (instance != nullptr || !IS_INTRESOURCE(name)) return nullptr;
  return system_handle<HICON>(reinterpret_cast<ULONG_PTR>(name), icons, 32512);
}

// Only records the shape and hands back the previous one, so a caller can restore it later.
HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = Ui().cursor_shape;
  Ui().cursor_shape = cursor;
  return old;
}

HCURSOR GetCursor() { return Ui().cursor_shape; }

}  // extern "C"
