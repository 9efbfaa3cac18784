// CPaintDC: BeginPaint in the constructor, EndPaint in the destructor; m_ps holds the
// PAINTSTRUCT. Only in a WM_PAINT handler.
#pragma once

#include "afx/CWnd.h"

class ZQW_PLATFORM_API CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};
