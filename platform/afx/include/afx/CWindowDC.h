// CWindowDC: GetWindowDC (the whole window, frame included) in the constructor, ReleaseDC in
// the destructor.
#pragma once

#include "zqwafx_export.h"

#include "afx/CWnd.h"

class ZQWAFX_API CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* window);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
