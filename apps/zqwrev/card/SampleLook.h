// The look the card's dialog samples share with the module's dialogs: a pale yellow background,
// navy headings and the module's icon-button setup, so each sample shows what a review dialog
// looks like without reaching into the module.
#pragma once

#include <afxwin.h>

#include "kits/CIconButton.h"

namespace zqwcli {

inline constexpr COLORREF kSamplePaleYellow = RGB(255, 255, 215);
inline constexpr COLORREF kSampleNavy = RGB(0, 0, 128);

// Attaches `button` to the dialog's control `id` and sets it up as the module's dialogs do:
// images from bitmap `bitmap` with cyan transparent, navy captions and yellow backgrounds
// (kept to the system colours in high-contrast mode), focus rectangle, image left of a
// word-wrapped caption; then repaints.
void SetUpSampleButton(CIconButton& button, CWnd* dialog, int id, UINT bitmap);

}  // namespace zqwcli
