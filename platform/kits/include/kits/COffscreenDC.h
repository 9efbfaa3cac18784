// COffscreenDC: flicker-free painting. Over a paint DC it makes a memory surface covering a
// rectangle of that DC (by default its clip box), filled white; drawing on the COffscreenDC
// uses the same logical coordinates as the DC below, and the destructor copies the surface
// onto it. If no surface can be made it draws straight onto the DC below.
#pragma once

#include "zqwkits_export.h"

#include <afxwin.h>

class ZQWKITS_API COffscreenDC : public CDC {
 public:
  // `target` is not owned and must outlive this object. `rect` is in target's logical
  // coordinates; NULL means target's clip box.
  explicit COffscreenDC(CDC* target, const RECT* rect = nullptr);
  ~COffscreenDC() override;

  COffscreenDC* operator->() { return this; }
  operator COffscreenDC*() { return this; }  // NOLINT: the usual way to pass it on as a CDC*

  // The rectangle covered, in the target's logical coordinates.
  const CRect& Area() const { return area_; }
  BOOL IsOffscreen() const { return offscreen_; }

 private:
  CDC* target_;
  CRect area_;
  CBitmap bitmap_;
  HGDIOBJ old_bitmap_ = nullptr;
  BOOL offscreen_ = FALSE;
};
