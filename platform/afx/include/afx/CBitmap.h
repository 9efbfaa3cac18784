// CBitmap: a bitmap loaded from the resource chain or made compatible with a DC.
#pragma once

#include "zqwafx_export.h"

#include "afx/CGdiObject.h"
#include "afx/CPoint.h"

class CDC;

class ZQWAFX_API CBitmap : public CGdiObject {
 public:
  CBitmap() = default;
  ~CBitmap() override;  // out of line: the class's vtable lives in the framework library
  // From the first module of the framework's resource chain that holds bitmap `id`.
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCSTR name);
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
  int GetBitmap(BITMAP* info) const;
  CSize GetBitmapDimension() const;
  DWORD GetBitmapBits(DWORD bytes, LPVOID bits) const;
  DWORD SetBitmapBits(DWORD bytes, const void* bits);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
  static CBitmap* FromHandle(HBITMAP bitmap);
};
