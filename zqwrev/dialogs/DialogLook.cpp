/*
 * Gives dialogs a common look: it dresses their icon buttons, paints their texts and background,
 * and makes their client area act as a caption. Nothing is kept between calls; each function works
 * on the window or button it is handed. SetUpIconButton must come before SetIconButtonBackground,
 * because it attaches the control and leaves the repaint to the other's last call.
 */
#include "dialogs/DialogLook.h"

namespace zqwrev::dialogs {

void SetUpIconButton(CIconButton& button, CWnd* dialog, UINT control_id, UINT bitmap_id) {
  button.SubclassDlgItem(control_id, dialog);
  if (bitmap_id != 0) button.SetBitmaps(bitmap_id, kButtonBitmapKey, FALSE);
  if (!CIconButton::IsHighContrast()) {
    button.SetCaptionColour(CIconButton::LOOK_POINTER_OVER, kHeadingColour, FALSE);
    button.SetCaptionColour(CIconButton::LOOK_FOCUSED, kHeadingColour, FALSE);
  }
  button.SetDrawFocusRect(TRUE, FALSE);
  button.SetImagePlacement(CIconButton::IMAGE_LEFT_OF_CAPTION, FALSE);
  button.SetCaptionFormat(DT_WORDBREAK, FALSE);
}

void SetIconButtonBackground(CIconButton& button) {
  if (CIconButton::IsHighContrast()) return;
  button.SetBackgroundColour(CIconButton::LOOK_POINTER_OVER, kDialogBackground, FALSE);
  button.SetBackgroundColour(CIconButton::LOOK_POINTER_AWAY, kDialogBackground, FALSE);
  button.SetBackgroundColour(CIconButton::LOOK_FOCUSED, kDialogBackground, TRUE);
}

void PaintWordsOn(CWnd* dialog, int control_id, const CString& text, CFont* font, COLORREF colour, int format) {
  CWnd* control = dialog != nullptr ? dialog->GetDlgItem(control_id) : nullptr;
  if (control == nullptr || font == nullptr || text.IsEmpty()) return;
  // CPaintDC validates the control's update region and clips to it, so words appear only where the
  // control was due for painting, and its own pending paint does not then cover them. The checks
  // above come first so that a control with nothing to draw stays invalid and paints itself.
  CPaintDC dc(control);
  CRect rect;
  control->GetClientRect(&rect);
  CFont* old_font = dc.SelectObject(font);
  const COLORREF old_colour = dc.SetTextColor(colour);
  const int old_mode = dc.SetBkMode(TRANSPARENT);
  const UINT old_align = dc.SetTextAlign(TA_LEFT);
  dc.DrawText(text, &rect, static_cast<UINT>(format));
  dc.SetTextAlign(old_align);
  dc.SetBkMode(old_mode);
  dc.SetTextColor(old_colour);
  dc.SelectObject(old_font);
}

BOOL EraseDialogBackground(CWnd* dialog, CDC* dc) {
  CRect rect;
  dialog->GetClientRect(&rect);
  CBrush brush(kDialogBackground);
  dc->FillRect(&rect, &brush);
  brush.DeleteObject();
  return 1;
}

LRESULT ClientHitAsCaption(LRESULT hit) { return hit == HTCLIENT ? HTCAPTION : hit; }

}  // namespace zqwrev::dialogs
