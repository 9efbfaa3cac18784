// CPaintDC: BeginPaint in the constructor, EndPaint in the destructor; m_ps holds the
// PAINTSTRUCT. Only in a WM_PAINT handler.
#pragma once

#include "zqwafx_export.h"

#include "afx/CWnd.h"

class ZQWAFX_API CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};
