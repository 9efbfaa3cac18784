// CStatic: a "STATIC" control.
#pragma once

#include "afx/CWnd.h"

class ZQW_PLATFORM_API CStatic : public CWnd {
 public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
