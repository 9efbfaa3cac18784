// Dialogs: templates in the Win32 binary layout (DLGTEMPLATE and DLGTEMPLATEEX, texts in
// UTF-16 as on Windows), the modal loop, the default dialog procedure and the dialog keyboard
// interface (IsDialogMessageA).
//
// A modal dialog runs a nested message loop and returns the code given to EndDialog. When its
// loop finds the queue empty and the input source (win/input.h) has nothing more, the dialog
// gets IDCANCEL as from the Escape key and, if it is still open after that, ends with
// IDCANCEL; a report is recorded. Enter gives the focused push button's command, else the
// enabled default button's, else IDOK, whatever the state of the OK button: the dialogs of
// this system decide in their OK handler whether they close.
#pragma once

#include "win/controls.h"
#include "win/msgbox.h"

// ---- dialog styles (template only) ----
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// ---- WM_GETDLGCODE ----
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// ---- dialog messages ----
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// The dialog window class and the per-dialog window data.
#define WC_DIALOG MAKEINTATOM(0x8002)
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC ((int)sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + (int)sizeof(void*))
#define DLGWINDOWEXTRA 30

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef DLGTEMPLATE* LPDLGTEMPLATEA;

extern "C" {
// Runs a modal dialog. Returns the EndDialog code; -1 when the template cannot be read or a
// window cannot be made; 0 when `owner` is given but is not a window.
ZQW_PLATFORM_API INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND owner,
                                                 DLGPROC procedure, LPARAM init_param);
// The same with template `name` (an integer resource of type RT_DIALOG) of `instance`.
ZQW_PLATFORM_API INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure,
                                         LPARAM init_param);
// A modeless dialog: made, initialised and shown (with WS_VISIBLE), then returned.
ZQW_PLATFORM_API HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND owner,
                                                 DLGPROC procedure, LPARAM init_param);
ZQW_PLATFORM_API HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure,
                                         LPARAM init_param);
// Records the result and ends the modal loop before its next message; FALSE for a window that
// is no dialog.
ZQW_PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
ZQW_PLATFORM_API LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
ZQW_PLATFORM_API BOOL IsDialogMessageA(HWND dialog, LPMSG msg);

ZQW_PLATFORM_API HWND GetDlgItem(HWND dialog, int id);
ZQW_PLATFORM_API int GetDlgCtrlID(HWND window);
ZQW_PLATFORM_API BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
ZQW_PLATFORM_API UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
ZQW_PLATFORM_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
ZQW_PLATFORM_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
ZQW_PLATFORM_API LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
ZQW_PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
ZQW_PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
ZQW_PLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
ZQW_PLATFORM_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of `dialog` (its template's font) to pixels.
ZQW_PLATFORM_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the system font: LOWORD horizontal, HIWORD vertical.
ZQW_PLATFORM_API LONG GetDialogBaseUnits();
}
