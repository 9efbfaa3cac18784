// COffscreenDC: a white memory surface over an area of a DC, copied onto it at the end.
#include "kits/COffscreenDC.h"

COffscreenDC::COffscreenDC(CDC* target, const RECT* rect) : target_(target) {
  if (target_ == nullptr || target_->m_hDC == nullptr) return;
  if (rect) area_ = *rect;
  else target_->GetClipBox(&area_);
  area_.NormalizeRect();
  if (!area_.IsRectEmpty() && CreateCompatibleDC(target_) &&
      bitmap_.CreateCompatibleBitmap(target_, area_.Width(), area_.Height())) {
    old_bitmap_ = ::SelectObject(m_hDC, bitmap_.m_hObject);
    // Logical (area.left, area.top) is the surface's first pixel, as it is on the DC below.
    SetWindowOrg(area_.left, area_.top);
    FillSolidRect(&area_, RGB(255, 255, 255));
    offscreen_ = TRUE;
    return;
  }
  // No surface: draw straight onto the DC below (which this object does not own).
  if (m_hDC) DeleteDC();
  m_hDC = m_hAttribDC = target_->m_hDC;
  FillSolidRect(&area_, RGB(255, 255, 255));
}

COffscreenDC::~COffscreenDC() {
  if (offscreen_) {
    target_->BitBlt(area_.left, area_.top, area_.Width(), area_.Height(), this, area_.left, area_.top, SRCCOPY);
    ::SelectObject(m_hDC, old_bitmap_);
    DeleteDC();
  } else {
    m_hDC = m_hAttribDC = nullptr;
  }
}
