// CEdit: an "EDIT" control.
#pragma once

#include "zqwafx_export.h"

#include "afx/CWnd.h"

class ZQWAFX_API CEdit : public CWnd {
 public:
  ~CEdit() override;  // out of line: the class's vtable lives in the framework library
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void LimitText(int count = 0);
  void SetLimitText(UINT count);
  UINT GetLimitText() const;
  DWORD GetSel() const;
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end, BOOL no_scroll = FALSE);
  void SetSel(DWORD selection, BOOL no_scroll = FALSE);
  void ReplaceSel(LPCSTR text, BOOL can_undo = FALSE);
  int GetLineCount() const;
  BOOL SetReadOnly(BOOL read_only = TRUE);
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
};
