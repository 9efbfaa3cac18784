// Image lists (the comctl32 ImageList_ functions): a row of equally sized images, each with
// an optional mask, drawn normally or transparently. Each image is kept as its own ARGB
// surface whose alpha is 0 where the mask says transparent (the image pixel is then black,
// as ImageList_AddMasked leaves it).
#pragma once

#include "win/gdi.h"

typedef HIMAGELIST_ HIMAGELIST;

#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800
#define ILC_MIRROR 0x00002000

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x00000004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
#define ILD_OVERLAYMASK 0x00000F00
#define ILD_PRESERVEALPHA 0x00001000
#define ILD_SCALE 0x00002000
#define ILD_DPISCALE 0x00004000

struct IMAGEINFO {
  HBITMAP hbmImage;  // the list's own bitmaps: do not delete them
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  RECT rcImage;  // image i inside them (only its size is meaningful: cx by cy)
};
typedef IMAGEINFO* LPIMAGEINFO;

extern "C" {
// NULL when cx or cy is not positive.
ZQW_PLATFORM_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
ZQW_PLATFORM_API BOOL ImageList_Destroy(HIMAGELIST list);
ZQW_PLATFORM_API int ImageList_GetImageCount(HIMAGELIST list);
ZQW_PLATFORM_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Cuts `image` (a horizontal strip; a remainder narrower than cx is ignored) into images;
// `mask` is a monochrome bitmap, 1 = transparent, ignored without ILC_MASK. The bitmaps are
// copied, not kept. Returns the index of the first new image, -1 on failure.
ZQW_PLATFORM_API int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add with the mask made from the pixels of colour `mask_colour` (CLR_DEFAULT:
// the colour of pixel (0,0)); those pixels are turned black in `image` too.
ZQW_PLATFORM_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_colour);
ZQW_PLATFORM_API BOOL ImageList_Remove(HIMAGELIST list, int index);
// FALSE, drawing nothing, for an index outside 0..count-1.
ZQW_PLATFORM_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
ZQW_PLATFORM_API BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
ZQW_PLATFORM_API COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
ZQW_PLATFORM_API COLORREF ImageList_GetBkColor(HIMAGELIST list);
}
