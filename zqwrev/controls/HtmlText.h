// DrawHtmlText: draws, or only measures, a short text marked up with a small subset of HTML
// (b/strong, i/em, u, sup, sub, br, p, font color) into a rectangle of a device context, with
// word wrapping. The HTML list control measures and paints its rows with it.
//
// It works only through the device context's own text functions (select a font, measure an
// extent, draw a text in a rectangle, get and set the text colour, save and restore the
// context), so it lays out the same on any device context the platform gives.
#pragma once

#include <windows.h>

#include "controls/HtmlColour.h"
#include "controls/HtmlToken.h"
#include "host/zqwrev_api.h"

// The style bits of a point of the text; a style value indexes the table of fonts of a call.
enum HtmlStyleBits : int {
  HTML_STYLE_BOLD = 1,
  HTML_STYLE_ITALIC = 2,
  HTML_STYLE_UNDERLINE = 4,
  HTML_STYLE_SUPERSCRIPT = 8,
  HTML_STYLE_SUBSCRIPT = 16,
};
inline constexpr int kHtmlStyleCount = 32;

// Draws `text` (`length` characters; a negative length: up to the NUL; the text also ends at
// a NUL within `length`) into `rect`, or, without a rectangle, from the context's current
// position across the device's width.
//
// `format` takes DrawText's flags: DT_WORDBREAK wraps at the rectangle's width, DT_SINGLELINE
// makes br and p do nothing, DT_CALCRECT measures only (nothing is drawn; on return
// rect->right = left + the widest line and rect->bottom = top + the laid-out height).
// DT_CENTER, DT_RIGHT and DT_TABSTOP are dropped, DT_NOPREFIX is added, and every other flag is
// passed to each word drawn. A word wider than the area widens the area for the rest of the
// text; words glued by tags (a<b>b</b>c) never break apart.
//
// Returns the offset of the top of the last line from the top of the area (the laid-out
// height less one line height); 0, with nothing done, for a null context or text.
// The context is left as it was found: its font, text colour and other state are restored and
// every font made for a style is deleted. Not reentrant (the colour stack is process-wide).
int DrawHtmlText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);

// A new font that is `base_font` with the weight (700 bold, else 400), italic and underline of
// `style`, and 7/10 of its height for superscript or subscript (face, character set, width and
// the rest are the base font's). Selects the stock system font into `dc` first and leaves it
// selected, so that the words of a style whose font cannot be made are drawn in the system
// font. Returns null when the base font's description cannot be read. The caller owns the
// font.
HFONT CreateStyleFont(HDC dc, HFONT base_font, int style);
