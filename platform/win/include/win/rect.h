// Rectangle and point helpers of Win32 (SetRect, InflateRect, IntersectRect, PtInRect...).
// A RECT covers left <= x < right and top <= y < bottom; a rectangle with right <= left or
// bottom <= top is empty. Every function fails with FALSE on a null pointer.
#pragma once

#include "win/types.h"

extern "C" {
ZQW_PLATFORM_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
ZQW_PLATFORM_API BOOL SetRectEmpty(LPRECT rect);
ZQW_PLATFORM_API BOOL CopyRect(LPRECT dst, const RECT* src);
ZQW_PLATFORM_API BOOL IsRectEmpty(const RECT* rect);
ZQW_PLATFORM_API BOOL EqualRect(const RECT* a, const RECT* b);
ZQW_PLATFORM_API BOOL InflateRect(LPRECT rect, int dx, int dy);
ZQW_PLATFORM_API BOOL OffsetRect(LPRECT rect, int dx, int dy);
// FALSE and an empty dst (all zero) when the two do not overlap.
ZQW_PLATFORM_API BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty one does not count. FALSE when both are empty.
ZQW_PLATFORM_API BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
ZQW_PLATFORM_API BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b);
// The left and top edges are inside, the right and bottom edges outside.
ZQW_PLATFORM_API BOOL PtInRect(const RECT* rect, POINT point);
}
