// The look the review list and the note dialog share: a pale yellow background, headings in
// bold Arial in navy, flat icon buttons set up one way, and a press on any free spot of the
// dialog dragging it like its caption.
#pragma once

#include <afxwin.h>

#include "kits/CIconButton.h"

namespace zqwrev::dialogs {

inline constexpr COLORREF kDialogBackground = RGB(255, 255, 215);
inline constexpr COLORREF kHeadingColour = RGB(0, 0, 128);
inline constexpr COLORREF kDetailGrey = RGB(76, 76, 76);
// The colour of a button bitmap that stays transparent.
inline constexpr COLORREF kButtonBitmapKey = RGB(0, 255, 255);

// Attaches `button` to the dialog's control `control_id` and sets it up: images from bitmap
// `bitmap_id` (none when 0) with cyan transparent, navy captions for the pointer-over and the
// focused looks, focus rectangle drawn, image left of a word-wrapped caption. Nothing is
// repainted. In high-contrast mode the button keeps the system colours.
void SetUpIconButton(CIconButton& button, CWnd* dialog, UINT control_id, UINT bitmap_id);
// Gives the pointer-over, pointer-away and focused looks the dialog's background and repaints;
// in high-contrast mode it does nothing.
void SetIconButtonBackground(CIconButton& button);

// Draws `text` into the client rectangle of the dialog's control `control_id` with `font`,
// `colour`, a transparent background, left alignment and DrawText `format`, restoring what it
// changed. Does nothing when there is no such control, no font or no text.
void PaintWordsOn(CWnd* dialog, int control_id, const CString& text, CFont* font, COLORREF colour, int format);

// Fills the dialog's client rectangle with the pale yellow; returns 1 (erased).
BOOL EraseDialogBackground(CWnd* dialog, CDC* dc);
// A hit on the client area answered as a hit on the caption, so the dialog drags from any free
// spot; every other hit code unchanged.
LRESULT ClientHitAsCaption(LRESULT hit);

}  // namespace zqwrev::dialogs
