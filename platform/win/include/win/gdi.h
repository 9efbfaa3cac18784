// Drawing: device contexts, fonts, pens, brushes, bitmaps, text output and measuring, with
// Win32's names, types, signatures and constant values (A-suffixed names only).
//
// Device contexts draw with Cairo; text is measured and drawn with Pango over fontconfig.
// Memory DCs draw into bitmaps (Cairo image surfaces), window DCs into the window system's
// surface, printer DCs into a PDF file (win/print.h). Texts are 8-bit Windows-1252 bytes.
// Every function is safe to call with a null or stale handle: it fails the documented way.
// Calls are expected on one thread (the user-interface thread).
#pragma once

#include "win/types.h"

// ---- stock objects (GetStockObject) ----
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// ---- object types (GetObjectType) ----
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)
#define GDI_ERROR 0xFFFFFFFFu
#define CLR_INVALID 0xFFFFFFFFu

// ---- region results (GetClipBox, IntersectClipRect) ----
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// ---- fonts ----
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define OUT_PS_ONLY_PRECIS 10
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define CLIP_EMBEDDED 0x80
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;
typedef LOGFONTA* LPLOGFONTA;
typedef LOGFONTA* LPLOGFONT;

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;
typedef TEXTMETRICA* LPTEXTMETRICA;
typedef TEXTMETRICA* LPTEXTMETRIC;

// ---- pens and brushes ----
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x is used
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

// ---- bitmaps ----
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;

// Raster operations.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// ---- device-context attributes ----
#define TRANSPARENT 1
#define OPAQUE 2

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define R2_BLACK 1
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_COPYPEN 13
#define R2_WHITE 16

// GetDeviceCaps indices.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
// TECHNOLOGY values.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
// RASTERCAPS bits.
#define RC_BITBLT 1
#define RC_STRETCHBLT 0x0800

// ExtTextOut options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// ---- DrawText ----
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

struct DRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
};
typedef DRAWTEXTPARAMS* LPDRAWTEXTPARAMS;

// ---- DrawEdge ----
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER 0x0003
#define BDR_INNER 0x000C
#define BDR_RAISED 0x0005
#define BDR_SUNKEN 0x000A
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

extern "C" {

// ---- device contexts ----
// A memory DC; `like` is ignored except for its resolution (NULL = the screen, 96 dpi). It
// starts with a 1x1 monochrome bitmap selected.
ZQW_PLATFORM_API HDC CreateCompatibleDC(HDC like);
// Frees a DC made by CreateCompatibleDC, the print dialog, or the window system. The objects
// selected into it are deselected, not deleted.
ZQW_PLATFORM_API BOOL DeleteDC(HDC dc);
ZQW_PLATFORM_API int SaveDC(HDC dc);
ZQW_PLATFORM_API BOOL RestoreDC(HDC dc, int saved);
ZQW_PLATFORM_API int GetDeviceCaps(HDC dc, int index);

// ---- objects ----
ZQW_PLATFORM_API HGDIOBJ GetStockObject(int index);
ZQW_PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
ZQW_PLATFORM_API HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// FALSE for an invalid handle or an object selected into a DC (it is then kept). Stock
// objects are never freed; deleting one succeeds and does nothing.
ZQW_PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
ZQW_PLATFORM_API int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
ZQW_PLATFORM_API DWORD GetObjectType(HGDIOBJ object);

ZQW_PLATFORM_API HFONT CreateFontIndirectA(const LOGFONTA* font);
ZQW_PLATFORM_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                                   DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                                   DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face);
ZQW_PLATFORM_API HPEN CreatePen(int style, int width, COLORREF colour);
ZQW_PLATFORM_API HPEN CreatePenIndirect(const LOGPEN* pen);
ZQW_PLATFORM_API HBRUSH CreateSolidBrush(COLORREF colour);
ZQW_PLATFORM_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// ---- attributes ----
ZQW_PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF colour);
ZQW_PLATFORM_API COLORREF GetTextColor(HDC dc);
ZQW_PLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF colour);
ZQW_PLATFORM_API COLORREF GetBkColor(HDC dc);
ZQW_PLATFORM_API int SetBkMode(HDC dc, int mode);
ZQW_PLATFORM_API int GetBkMode(HDC dc);
ZQW_PLATFORM_API UINT SetTextAlign(HDC dc, UINT align);
ZQW_PLATFORM_API UINT GetTextAlign(HDC dc);
// MM_TEXT is the only mapping mode of this platform: any other mode fails with 0.
ZQW_PLATFORM_API int SetMapMode(HDC dc, int mode);
ZQW_PLATFORM_API int GetMapMode(HDC dc);
ZQW_PLATFORM_API int SetROP2(HDC dc, int mode);
ZQW_PLATFORM_API int GetROP2(HDC dc);
ZQW_PLATFORM_API int SetStretchBltMode(HDC dc, int mode);
ZQW_PLATFORM_API int GetStretchBltMode(HDC dc);
ZQW_PLATFORM_API BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
ZQW_PLATFORM_API BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
ZQW_PLATFORM_API BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
ZQW_PLATFORM_API BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
ZQW_PLATFORM_API BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
ZQW_PLATFORM_API BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old);
ZQW_PLATFORM_API BOOL LPtoDP(HDC dc, LPPOINT points, int count);
ZQW_PLATFORM_API BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// ---- clipping (logical coordinates) ----
ZQW_PLATFORM_API int GetClipBox(HDC dc, LPRECT rect);
ZQW_PLATFORM_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
ZQW_PLATFORM_API BOOL PtVisible(HDC dc, int x, int y);
ZQW_PLATFORM_API BOOL RectVisible(HDC dc, const RECT* rect);

// ---- text ----
ZQW_PLATFORM_API BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
ZQW_PLATFORM_API BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                                  const INT* dx);
ZQW_PLATFORM_API int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
// DT_MODIFYSTRING writes the shortened text back only through DrawTextExA (its text is not
// const); DrawTextA never writes to the text.
ZQW_PLATFORM_API int DrawTextExA(HDC dc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
ZQW_PLATFORM_API BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
// The extent of the whole text in `size`, and in `extents` (room for `count` ints, or NULL)
// the width of each of its beginnings: extents[i] is the width of the first i + 1 characters,
// as GetTextExtentPoint32A would give it. With `fit` (not NULL), *fit is the number of
// characters whose beginning is at most `max_extent` wide.
ZQW_PLATFORM_API BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int max_extent, LPINT fit, LPINT extents,
                                            LPSIZE size);
ZQW_PLATFORM_API BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
// The face actually used for the selected font (after fallback), e.g. "Liberation Sans".
ZQW_PLATFORM_API int GetTextFaceA(HDC dc, int size, LPSTR face);

// ---- lines and fills ----
ZQW_PLATFORM_API BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
ZQW_PLATFORM_API BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
ZQW_PLATFORM_API BOOL LineTo(HDC dc, int x, int y);
ZQW_PLATFORM_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// `brush` may also be (HBRUSH)(COLOR_x + 1), a system colour.
ZQW_PLATFORM_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
ZQW_PLATFORM_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
ZQW_PLATFORM_API BOOL InvertRect(HDC dc, const RECT* rect);
ZQW_PLATFORM_API BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
ZQW_PLATFORM_API BOOL DrawFocusRect(HDC dc, const RECT* rect);
ZQW_PLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);
ZQW_PLATFORM_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);

// ---- bitmaps and blits ----
// Loads BITMAP resource `name` (an integer resource) of `module`; NULL when it has none.
ZQW_PLATFORM_API HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);
// A bitmap in the format of the bitmap selected into `dc` (a fresh memory DC: monochrome;
// NULL, a window or a printer DC: colour). cx or cy 0 gives a 1x1 monochrome bitmap.
ZQW_PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy);
// bits_per_pixel 1 (rows of bits, 1 = white, each row padded to 16 bits) or 32 (rows of
// 0x00RRGGBB little-endian DWORDs); bits may be NULL (black).
ZQW_PLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
// Copies the pixels as 32-bit 0x00RRGGBB values (monochrome bitmaps: 0 or 0xFFFFFF), rows top
// to bottom; returns the bytes copied (at most `bytes`), 0 on failure.
ZQW_PLATFORM_API LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, LPVOID bits);
ZQW_PLATFORM_API LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits);
ZQW_PLATFORM_API BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
ZQW_PLATFORM_API BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                                 DWORD rop);
ZQW_PLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop);
// Copies like StretchBlt with SRCCOPY, except the source pixels of colour `transparent`.
ZQW_PLATFORM_API BOOL TransparentBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                                     UINT transparent);

// ---- arithmetic ----
// a*b/c rounded half away from zero, 64-bit intermediate; -1 when c is 0 or on overflow.
ZQW_PLATFORM_API int MulDiv(int a, int b, int c);

// ---- additions of this platform ----
// Writes the bitmap selected into a memory DC (or the surface of a window DC) to a PNG file.
// FALSE (and no file) on failure; for a printer DC it always fails.
ZQW_PLATFORM_API BOOL ZqwWriteDCToPng(HDC dc, LPCSTR path);
ZQW_PLATFORM_API BOOL ZqwWriteBitmapToPng(HBITMAP bitmap, LPCSTR path);

}  // extern "C"
