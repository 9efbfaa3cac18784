// CPen: a cosmetic or wide pen (see CreatePen).
#pragma once

#include "zqwafx_export.h"

#include "afx/CGdiObject.h"

class ZQWAFX_API CPen : public CGdiObject {
 public:
  CPen() = default;
  ~CPen() override;  // out of line: the class's vtable lives in the framework library
  CPen(int style, int width, COLORREF colour);
  BOOL CreatePen(int style, int width, COLORREF colour);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
  static CPen* FromHandle(HPEN pen);
};
