// Printing: the print dialog's headless stand-in and the document and page calls.
//
// PrintDlgA shows no dialog. When the host names a file to print to (the setting
// ZQW_PRINT_TO, which `--pdf FILE` sets) it answers OK and, with PD_RETURNDC, returns a printer
// DC that prints into that PDF file; without it the dialog answers Cancel (0, and
// CommDlgExtendedError() 0). The paper is US Letter at 600 dots per inch unless the settings
// ZQW_PRINT_PAPER (letter, legal, a4) or ZQW_PRINT_DPI (72 to 2400) say otherwise; the
// printable area lies 0.25 inch inside every edge of the paper, and device (0,0) is its top
// left corner, as on a real printer. The file is created by StartDoc and complete after EndDoc.
#pragma once

#include "win/gdi.h"

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_HIDEPRINTTOFILE 0x00100000

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define PDERR_PRINTERNOTFOUND 0x100B
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_NODEVICES 0x1007
#define PDERR_NODEFAULTPRN 0x1008

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;   // NULL on return: this printer has no device mode to edit
  HGLOBAL hDevNames;  // NULL on return
  HDC hDC;            // with PD_RETURNDC: the printer DC, owned by the caller (DeleteDC)
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;
  LPSETUPHOOKPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
typedef PRINTDLGA PRINTDLG;
typedef PRINTDLGA* LPPRINTDLGA;
typedef PRINTDLGA* LPPRINTDLG;

struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // a file to print to instead of the dialog's; NULL normally
  LPCSTR lpszDatatype;
  DWORD fwType;
};
typedef DOCINFOA DOCINFO;
typedef DOCINFOA* LPDOCINFOA;
typedef DOCINFOA* LPDOCINFO;

extern "C" {
// Non-zero for OK; 0 for Cancel (CommDlgExtendedError() 0) or an error (CDERR_STRUCTSIZE for a
// wrong lStructSize, PDERR_CREATEICFAILURE when the DC cannot be made).
ZQW_PLATFORM_API BOOL PrintDlgA(LPPRINTDLGA dialog);
ZQW_PLATFORM_API DWORD CommDlgExtendedError();
// > 0 (the job id) on success; SP_ERROR when the DC is no printer DC, a document is already
// started, or the file cannot be created. The document name becomes the PDF's title.
ZQW_PLATFORM_API int StartDocA(HDC dc, const DOCINFOA* info);
// > 0 on success; SP_ERROR outside a document or, for StartPage, inside a page.
ZQW_PLATFORM_API int StartPage(HDC dc);
// Emits the page; SP_ERROR outside a page, SP_OUTOFDISK when the file cannot be written.
ZQW_PLATFORM_API int EndPage(HDC dc);
// Finishes the file (a page still open is ended first); SP_ERROR outside a document or when
// the file could not be completed.
ZQW_PLATFORM_API int EndDoc(HDC dc);
// Stops the job and removes the unfinished file.
ZQW_PLATFORM_API int AbortDoc(HDC dc);
ZQW_PLATFORM_API HGLOBAL GlobalFree(HGLOBAL memory);
}
