// CStatic: a "STATIC" control.
#pragma once

#include "zqwafx_export.h"

#include "afx/CWnd.h"

class ZQWAFX_API CStatic : public CWnd {
 public:
  ~CStatic() override;  // out of line: the class's vtable lives in the framework library
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
