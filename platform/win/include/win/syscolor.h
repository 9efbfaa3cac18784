// System colours and the high-contrast setting (GetSysColor, GetSysColorBrush,
// SystemParametersInfoA). The colour table starts with the current Windows defaults; the host
// setting ZQW_HIGH_CONTRAST=1 turns the high-contrast flag on and selects a high-contrast
// table. SetSysColors changes single entries for the rest of the process (tests use it to run
// both colour paths).
#pragma once

#include "win/types.h"

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

#define SPI_GETHIGHCONTRAST 0x0042
#define SPI_SETHIGHCONTRAST 0x0043
#define SPI_GETFOCUSBORDERWIDTH 0x200E
#define SPI_GETFOCUSBORDERHEIGHT 0x2010

#define HCF_HIGHCONTRASTON 0x00000001
#define HCF_AVAILABLE 0x00000002
#define HCF_HOTKEYACTIVE 0x00000004
#define HCF_CONFIRMHOTKEY 0x00000008
#define HCF_HOTKEYSOUND 0x00000010
#define HCF_INDICATOR 0x00000020
#define HCF_HOTKEYAVAILABLE 0x00000040
#define HCF_OPTION_NOTHEMECHANGE 0x00001000

struct HIGHCONTRASTA {
  UINT cbSize;
  DWORD dwFlags;
  LPSTR lpszDefaultScheme;
};
typedef HIGHCONTRASTA HIGHCONTRAST;
typedef HIGHCONTRASTA* LPHIGHCONTRASTA;

extern "C" {
// The colour of a system colour index; 0 for an index outside the table.
ZQW_PLATFORM_API DWORD GetSysColor(int index);
// A solid brush of that colour owned by the system (deleting it does nothing); NULL for an
// index outside the table.
ZQW_PLATFORM_API HBRUSH GetSysColorBrush(int index);
ZQW_PLATFORM_API BOOL SetSysColors(int count, const INT* indices, const COLORREF* colours);
// SPI_GETHIGHCONTRAST (param: a HIGHCONTRAST with cbSize set; its scheme name is NULL) and
// SPI_GETFOCUSBORDERWIDTH/HEIGHT (param: a UINT*); every other action fails with FALSE.
ZQW_PLATFORM_API BOOL SystemParametersInfoA(UINT action, UINT ui_param, LPVOID param, UINT win_ini);
}
