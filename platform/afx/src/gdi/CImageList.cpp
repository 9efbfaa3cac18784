/*
 * Wraps a Win32 image list handle in an object that owns it. A handle comes in through Attach,
 * which takes one only while none is held, and leaves through Detach or is destroyed along with
 * the object. The remaining methods pass the held handle straight to the ImageList calls.
 */
#include "afx/CImageList.h"

#include "afx/CDC.h"

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  return Attach(::ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Attach(HIMAGELIST list) {
  if (m_hImageList != nullptr || list == nullptr) return FALSE;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) return FALSE;
  // Detach clears the member before the list is destroyed, so a second call finds null and returns
  // FALSE.
  return ::ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  // ImageList_Add also reports failure as -1, so callers have one value to test.
  if (image == nullptr) return -1;
  return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(image->m_hObject),
                         mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF mask_colour) {
  if (image == nullptr) return -1;
  return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(image->m_hObject), mask_colour);
}

BOOL CImageList::Remove(int index) { return ::ImageList_Remove(m_hImageList, index); }

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
  if (dc == nullptr) return FALSE;
  return ::ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style);
}

BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const {
  return ::ImageList_GetImageInfo(m_hImageList, index, info);
}

COLORREF CImageList::SetBkColor(COLORREF colour) { return ::ImageList_SetBkColor(m_hImageList, colour); }

COLORREF CImageList::GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }
