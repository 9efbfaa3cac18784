/*
 * Gives an icon button the look of the dialogs, attaching it to its control before any setting is
 * made.
 */
#include "card/SampleLook.h"

namespace zqwcli {

void SetUpSampleButton(CIconButton& button, CWnd* dialog, int id, UINT bitmap) {
  button.SubclassDlgItem(static_cast<UINT>(id), dialog);
  button.SetBitmaps(bitmap, RGB(0, 255, 255), FALSE);
  if (!CIconButton::IsHighContrast()) {
    button.SetCaptionColour(CIconButton::LOOK_POINTER_OVER, kSampleNavy, FALSE);
    button.SetCaptionColour(CIconButton::LOOK_FOCUSED, kSampleNavy, FALSE);
    for (auto look : {CIconButton::LOOK_POINTER_OVER, CIconButton::LOOK_POINTER_AWAY, CIconButton::LOOK_FOCUSED})
      button.SetBackgroundColour(look, kSamplePaleYellow, FALSE);
  }
  button.SetDrawFocusRect(TRUE, FALSE);
  button.SetImagePlacement(CIconButton::IMAGE_LEFT_OF_CAPTION, FALSE);
  // The settings above pass FALSE and this last one TRUE, so the button repaints once; a new
  // setting belongs before it.
  button.SetCaptionFormat(DT_WORDBREAK, TRUE);
}

}  // namespace zqwcli
