// CButton: a "BUTTON" control. An owner-draw button (BS_OWNERDRAW) draws itself: the parent's
// WM_DRAWITEM for it reaches the virtual DrawItem.
#pragma once

#include "zqwafx_export.h"

#include "afx/CWnd.h"

class ZQWAFX_API CButton : public CWnd {
 public:
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  UINT GetState() const;
  void SetState(BOOL pushed);
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);

  // Draws an owner-draw button; the base version draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};
