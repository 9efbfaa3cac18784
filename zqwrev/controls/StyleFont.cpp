// The font of one style value, derived from the font the caller selected. Only weight, italic,
// underline and (for superscript and subscript) height change, so a row keeps the caller's face
// and size whatever its markup.
#include "controls/HtmlText.h"

HFONT CreateStyleFont(HDC dc, HFONT base_font, int style) {
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  LOGFONTA description;
  if (base_font == nullptr || GetObjectA(base_font, static_cast<int>(sizeof(description)), &description) !=
                                  static_cast<int>(sizeof(description))) {
    return nullptr;
  }
  description.lfWeight = (style & HTML_STYLE_BOLD) ? FW_BOLD : FW_NORMAL;
  description.lfItalic = (style & HTML_STYLE_ITALIC) ? TRUE : FALSE;
  description.lfUnderline = (style & HTML_STYLE_UNDERLINE) ? TRUE : FALSE;
  if (style & (HTML_STYLE_SUPERSCRIPT | HTML_STYLE_SUBSCRIPT)) {
    // Truncates toward zero, so a negative (character) height stays negative.
    description.lfHeight = static_cast<LONG>(static_cast<long long>(description.lfHeight) * 7 / 10);
  }
  return CreateFontIndirectA(&description);
}
