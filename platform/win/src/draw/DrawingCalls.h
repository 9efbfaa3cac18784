// The C functions of the Win32 subset that the drawing library implements, one X(result,
// name, (parameters), (arguments)) entry each: the drawing library fills its table of calls
// from this list and the window system's library forwards each exported name through that
// table. A function added to the drawing half's public headers is added here, or the window
// system's library does not export it.
#pragma once

#include "win/gdi.h"
#include "win/imagelist.h"
#include "win/path.h"
#include "win/print.h"
#include "win/syscolor.h"

// clang-format off
#define ZQW_DRAWING_C_CALLS(X) \
  X(BOOL, ZqwWriteDCToPng, (HDC dc, LPCSTR path), (dc, path)) \
  X(HBITMAP, CreateCompatibleBitmap, (HDC dc, int cx, int cy), (dc, cx, cy)) \
  X(HBITMAP, CreateBitmap, (int width, int height, UINT planes, UINT bits_per_pixel, const void* bits), (width, height, planes, bits_per_pixel, bits)) \
  X(LONG, GetBitmapBits, (HBITMAP bitmap, LONG bytes, LPVOID bits), (bitmap, bytes, bits)) \
  X(LONG, SetBitmapBits, (HBITMAP bitmap, DWORD bytes, const void* bits), (bitmap, bytes, bits)) \
  X(BOOL, ZqwWriteBitmapToPng, (HBITMAP bitmap, LPCSTR path), (bitmap, path)) \
  X(HBITMAP, LoadBitmapA, (HINSTANCE module, LPCSTR name), (module, name)) \
  X(BOOL, TransparentBlt, (HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, UINT transparent), (dst, x, y, cx, cy, src, sx, sy, scx, scy, transparent)) \
  X(BOOL, PatBlt, (HDC dc, int x, int y, int cx, int cy, DWORD rop), (dc, x, y, cx, cy, rop)) \
  X(BOOL, StretchBlt, (HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop), (dst, x, y, cx, cy, src, sx, sy, scx, scy, rop)) \
  X(BOOL, BitBlt, (HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop), (dst, x, y, cx, cy, src, sx, sy, rop)) \
  X(HDC, CreateCompatibleDC, (HDC like), (like)) \
  X(BOOL, DeleteDC, (HDC dc), (dc)) \
  X(int, SaveDC, (HDC dc), (dc)) \
  X(BOOL, RestoreDC, (HDC dc, int saved), (dc, saved)) \
  X(int, GetDeviceCaps, (HDC dc, int index), (dc, index)) \
  X(COLORREF, SetTextColor, (HDC dc, COLORREF colour), (dc, colour)) \
  X(COLORREF, GetTextColor, (HDC dc), (dc)) \
  X(COLORREF, SetBkColor, (HDC dc, COLORREF colour), (dc, colour)) \
  X(COLORREF, GetBkColor, (HDC dc), (dc)) \
  X(int, SetBkMode, (HDC dc, int mode), (dc, mode)) \
  X(int, GetBkMode, (HDC dc), (dc)) \
  X(UINT, SetTextAlign, (HDC dc, UINT align), (dc, align)) \
  X(UINT, GetTextAlign, (HDC dc), (dc)) \
  X(int, SetMapMode, (HDC dc, int mode), (dc, mode)) \
  X(int, GetMapMode, (HDC dc), (dc)) \
  X(int, SetROP2, (HDC dc, int mode), (dc, mode)) \
  X(int, GetROP2, (HDC dc), (dc)) \
  X(int, SetStretchBltMode, (HDC dc, int mode), (dc, mode)) \
  X(int, GetStretchBltMode, (HDC dc), (dc)) \
  X(BOOL, SetWindowOrgEx, (HDC dc, int x, int y, LPPOINT old), (dc, x, y, old)) \
  X(BOOL, GetWindowOrgEx, (HDC dc, LPPOINT origin), (dc, origin)) \
  X(BOOL, SetViewportOrgEx, (HDC dc, int x, int y, LPPOINT old), (dc, x, y, old)) \
  X(BOOL, GetViewportOrgEx, (HDC dc, LPPOINT origin), (dc, origin)) \
  X(BOOL, OffsetViewportOrgEx, (HDC dc, int dx, int dy, LPPOINT old), (dc, dx, dy, old)) \
  X(BOOL, SetBrushOrgEx, (HDC dc, int x, int y, LPPOINT old), (dc, x, y, old)) \
  X(BOOL, LPtoDP, (HDC dc, LPPOINT points, int count), (dc, points, count)) \
  X(BOOL, DPtoLP, (HDC dc, LPPOINT points, int count), (dc, points, count)) \
  X(int, GetClipBox, (HDC dc, LPRECT rect), (dc, rect)) \
  X(int, IntersectClipRect, (HDC dc, int left, int top, int right, int bottom), (dc, left, top, right, bottom)) \
  X(BOOL, PtVisible, (HDC dc, int x, int y), (dc, x, y)) \
  X(BOOL, RectVisible, (HDC dc, const RECT* rect), (dc, rect)) \
  X(int, MulDiv, (int a, int b, int c), (a, b, c)) \
  X(int, DrawTextA, (HDC dc, LPCSTR text, int count, LPRECT rect, UINT format), (dc, text, count, rect, format)) \
  X(int, DrawTextExA, (HDC dc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params), (dc, text, count, rect, format, params)) \
  X(int, ImageList_GetImageCount, (HIMAGELIST list), (list)) \
  X(BOOL, ImageList_GetIconSize, (HIMAGELIST list, int* cx, int* cy), (list, cx, cy)) \
  X(BOOL, ImageList_Remove, (HIMAGELIST list, int index), (list, index)) \
  X(COLORREF, ImageList_SetBkColor, (HIMAGELIST list, COLORREF colour), (list, colour)) \
  X(COLORREF, ImageList_GetBkColor, (HIMAGELIST list), (list)) \
  X(BOOL, ImageList_GetImageInfo, (HIMAGELIST list, int index, IMAGEINFO* info), (list, index, info)) \
  X(BOOL, ImageList_Destroy, (HIMAGELIST list), (list)) \
  X(HIMAGELIST, ImageList_Create, (int cx, int cy, UINT flags, int initial, int grow), (cx, cy, flags, initial, grow)) \
  X(int, ImageList_Add, (HIMAGELIST list, HBITMAP image, HBITMAP mask), (list, image, mask)) \
  X(int, ImageList_AddMasked, (HIMAGELIST list, HBITMAP image, COLORREF mask_colour), (list, image, mask_colour)) \
  X(BOOL, ImageList_Draw, (HIMAGELIST list, int index, HDC dc, int x, int y, UINT style), (list, index, dc, x, y, style)) \
  X(BOOL, MoveToEx, (HDC dc, int x, int y, LPPOINT old), (dc, x, y, old)) \
  X(BOOL, GetCurrentPositionEx, (HDC dc, LPPOINT position), (dc, position)) \
  X(COLORREF, GetPixel, (HDC dc, int x, int y), (dc, x, y)) \
  X(int, FillRect, (HDC dc, const RECT* rect, HBRUSH brush), (dc, rect, brush)) \
  X(BOOL, DrawFocusRect, (HDC dc, const RECT* rect), (dc, rect)) \
  X(BOOL, InvertRect, (HDC dc, const RECT* rect), (dc, rect)) \
  X(BOOL, Rectangle, (HDC dc, int left, int top, int right, int bottom), (dc, left, top, right, bottom)) \
  X(BOOL, LineTo, (HDC dc, int x, int y), (dc, x, y)) \
  X(BOOL, DrawEdge, (HDC dc, LPRECT rect, UINT edge, UINT flags), (dc, rect, edge, flags)) \
  X(COLORREF, SetPixel, (HDC dc, int x, int y, COLORREF colour), (dc, x, y, colour)) \
  X(int, FrameRect, (HDC dc, const RECT* rect, HBRUSH brush), (dc, rect, brush)) \
  X(HGDIOBJ, GetCurrentObject, (HDC dc, UINT type), (dc, type)) \
  X(HGDIOBJ, GetStockObject, (int index), (index)) \
  X(DWORD, GetObjectType, (HGDIOBJ object), (object)) \
  X(BOOL, DeleteObject, (HGDIOBJ object), (object)) \
  X(HGDIOBJ, SelectObject, (HDC dc, HGDIOBJ object), (dc, object)) \
  X(HBRUSH, CreateSolidBrush, (COLORREF colour), (colour)) \
  X(HBRUSH, CreateBrushIndirect, (const LOGBRUSH* brush), (brush)) \
  X(int, GetObjectA, (HGDIOBJ object, int size, LPVOID buffer), (object, size, buffer)) \
  X(HFONT, CreateFontIndirectA, (const LOGFONTA* font), (font)) \
  X(HFONT, CreateFontA, (int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision, DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face), (height, width, escapement, orientation, weight, italic, underline, strike_out, char_set, out_precision, clip_precision, quality, pitch_and_family, face)) \
  X(HPEN, CreatePen, (int style, int width, COLORREF colour), (style, width, colour)) \
  X(HPEN, CreatePenIndirect, (const LOGPEN* pen), (pen)) \
  X(BOOL, PathCompactPathA, (HDC dc, LPSTR path, UINT width), (dc, path, width)) \
  X(DWORD, CommDlgExtendedError, (), ()) \
  X(int, StartDocA, (HDC dc, const DOCINFOA* info), (dc, info)) \
  X(int, StartPage, (HDC dc), (dc)) \
  X(int, EndPage, (HDC dc), (dc)) \
  X(int, EndDoc, (HDC dc), (dc)) \
  X(int, AbortDoc, (HDC dc), (dc)) \
  X(HGLOBAL, GlobalFree, (HGLOBAL memory), (memory)) \
  X(BOOL, PrintDlgA, (LPPRINTDLGA dialog), (dialog)) \
  X(DWORD, GetSysColor, (int index), (index)) \
  X(BOOL, SetSysColors, (int count, const INT* indices, const COLORREF* colours), (count, indices, colours)) \
  X(BOOL, SystemParametersInfoA, (UINT action, UINT ui_param, LPVOID param, UINT win_ini), (action, ui_param, param, win_ini)) \
  X(HBRUSH, GetSysColorBrush, (int index), (index)) \
  X(BOOL, TextOutA, (HDC dc, int x, int y, LPCSTR text, int count), (dc, x, y, text, count)) \
  X(BOOL, ExtTextOutA, (HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx), (dc, x, y, options, rect, text, count, dx)) \
  X(BOOL, GetTextExtentPoint32A, (HDC dc, LPCSTR text, int count, LPSIZE size), (dc, text, count, size)) \
  X(BOOL, GetTextMetricsA, (HDC dc, LPTEXTMETRICA metrics), (dc, metrics)) \
  X(int, GetTextFaceA, (HDC dc, int size, LPSTR face), (dc, size, face)) \
  X(BOOL, GetTextExtentExPointA, (HDC dc, LPCSTR text, int count, int max_extent, LPINT fit, LPINT extents, LPSIZE size), (dc, text, count, max_extent, fit, extents, size))
// clang-format on
