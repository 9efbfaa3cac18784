// CKeyedBitmap: a bitmap that draws itself stretched into a rectangle, either opaque or with
// one key colour transparent, optionally greyed (a faded grey rendering for disabled looks).
// The key colour is matched exactly on the source pixels before any stretching, so no fringe
// of it shows at the edges of a scaled image.
#pragma once

#include "zqwkits_export.h"

#include <afxwin.h>

class ZQWKITS_API CKeyedBitmap : public CBitmap {
 public:
  CKeyedBitmap() = default;
  ~CKeyedBitmap() override;  // out of line: the class's vtable lives in the kits library

  // Copies the whole bitmap into `rect` (logical units of dc), scaled smoothly to its size.
  // FALSE when there is no bitmap or no DC; an empty rectangle draws nothing and succeeds.
  BOOL DrawStretched(CDC* dc, const CRect& rect, BOOL greyed = FALSE);
  // The same with every pixel of colour `key` left out, so what lies below shows through.
  BOOL DrawTransparent(CDC* dc, int x, int y, int width, int height, COLORREF key, BOOL greyed = FALSE);
  BOOL DrawTransparent(CDC* dc, const CRect& rect, COLORREF key, BOOL greyed = FALSE);
  // The bitmap's size in pixels (0, 0 without a bitmap).
  CSize GetSize() const;
};
