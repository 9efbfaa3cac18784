/*
 * Loads, creates and reads bitmaps through a GDI handle. The loading and creating calls pass their
 * new handle to Attach, which accepts it only when it is not null and the object holds none yet;
 * the reading calls work on the held handle.
 */
#include "afx/CBitmap.h"

#include "afx/CDC.h"
#include "afx/resources.h"

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEA(id)); }

BOOL CBitmap::LoadBitmap(LPCSTR name) {
  HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
  if (module == nullptr) return FALSE;
  // The bitmap must be loaded from the module where the lookup found it.
  return Attach(::LoadBitmapA(module, name));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  return Attach(::CreateBitmap(width, height, planes, bits_per_pixel, bits));
}

int CBitmap::GetBitmap(BITMAP* info) const { return ::GetObjectA(m_hObject, sizeof(BITMAP), info); }

CSize CBitmap::GetBitmapDimension() const {
  BITMAP info{};
  // GetObjectA returns 0 on failure, which is reported as an empty size.
  if (!GetBitmap(&info)) return CSize(0, 0);
  return CSize(info.bmWidth, info.bmHeight);
}

DWORD CBitmap::GetBitmapBits(DWORD bytes, LPVOID bits) const {
  return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(bytes), bits));
}

DWORD CBitmap::SetBitmapBits(DWORD bytes, const void* bits) {
  return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), bytes, bits));
}

CBitmap::~CBitmap() = default;
