// CImageList: the framework's owner of an image list (win/imagelist.h).
#pragma once

#include "zqwafx_export.h"

#include "afx/CBitmap.h"
#include "afx/CPoint.h"
#include "win/imagelist.h"

class CDC;

class ZQWAFX_API CImageList {
 public:
  CImageList() = default;
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;

  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  BOOL DeleteImageList();
  int GetImageCount() const;
  // The index of the first new image, -1 on failure.
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF mask_colour);
  BOOL Remove(int index);
  BOOL Draw(CDC* dc, int index, POINT point, UINT style);
  BOOL GetImageInfo(int index, IMAGEINFO* info) const;
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const;
};
