// CBrush: a solid brush.
#pragma once

#include "zqwafx_export.h"

#include "afx/CGdiObject.h"

class ZQWAFX_API CBrush : public CGdiObject {
 public:
  CBrush() = default;
  ~CBrush() override;  // out of line: the class's vtable lives in the framework library
  explicit CBrush(COLORREF colour);
  BOOL CreateSolidBrush(COLORREF colour);
  BOOL CreateSysColorBrush(int index);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
  static CBrush* FromHandle(HBRUSH brush);
};
