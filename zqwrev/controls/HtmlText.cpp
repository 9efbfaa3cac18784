// DrawHtmlText lays the text out in one pass over its tokens. Every line has the height of the
// two characters 0xC5 and 'y' (A with ring above, and y) in the base font, whatever the styles
// on it, so a row's height depends only on its lines and paragraphs. A word goes on the
// current line unless whitespace stands before it and it would pass the width limit; then it
// wraps (DT_WORDBREAK) or widens the limit.
//
// Positions are kept in 64 bits and clamped where they meet the device context, so no text
// length and no rectangle can overflow them. The only resources are the style fonts, made at
// most once per style and deleted before returning; nothing else is allocated. Drawing skips
// the words of lines below the rectangle, so a long text in a short row costs no more to draw
// than what shows.
#include "controls/HtmlText.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The text ends at its length or at a NUL, whichever comes first.
int BoundedTextLength(const char* text, int length) {
  if (length < 0) return static_cast<int>(std::min<size_t>(std::strlen(text), INT_MAX));
  const void* terminator = std::memchr(text, '\0', static_cast<size_t>(length));
  return terminator ? static_cast<int>(static_cast<const char*>(terminator) - text) : length;
}

LONG ClampToLong(long long value) { return static_cast<LONG>(std::clamp<long long>(value, LONG_MIN, LONG_MAX)); }

RECT Cell(long long left, long long top, long long right, long long bottom) {
  return RECT{ClampToLong(left), ClampToLong(top), ClampToLong(right), ClampToLong(bottom)};
}

int StyleBit(HtmlTokenKind kind) {
  switch (kind) {
    case HtmlTokenKind::Bold: return HTML_STYLE_BOLD;
    case HtmlTokenKind::Italic: return HTML_STYLE_ITALIC;
    case HtmlTokenKind::Underline: return HTML_STYLE_UNDERLINE;
    case HtmlTokenKind::Superscript: return HTML_STYLE_SUPERSCRIPT;
    case HtmlTokenKind::Subscript: return HTML_STYLE_SUBSCRIPT;
    default: return 0;
  }
}

// The value of a font tag's colour: the tag must read "<font", one more character (normally a
// space) and "color=" in any case; then the value follows. Null for any other attribute list or
// when the text ends first. Looks only inside the text.
const char* FontColourValue(const char* tag, const char* text_end) {
  static constexpr char kAttribute[] = "color=";
  constexpr long kAttributeOffset = 6;  // "<font" and one character
  constexpr long kAttributeLength = sizeof(kAttribute) - 1;
  if (text_end - tag < kAttributeOffset + kAttributeLength) return nullptr;
  for (long i = 0; i < kAttributeLength; ++i) {
    char c = tag[kAttributeOffset + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kAttribute[i]) return nullptr;
  }
  return tag + kAttributeOffset + kAttributeLength;
}

LONG TextWidth(HDC dc, const char* text, int length) {
  SIZE extent{0, 0};
  if (!GetTextExtentPoint32A(dc, text, length, &extent)) return 0;
  return extent.cx;
}

// The fonts of one call, indexed by style. Entry 0 is the caller's font and is never deleted.
class StyleFontTable {
 public:
  explicit StyleFontTable(HFONT base_font) { fonts_[0] = base_font; }
  ~StyleFontTable() {
    for (int style = 1; style < kHtmlStyleCount; ++style) {
      if (fonts_[style] != nullptr) DeleteObject(fonts_[style]);
    }
  }
  StyleFontTable(const StyleFontTable&) = delete;
  StyleFontTable& operator=(const StyleFontTable&) = delete;

  HFONT base() const { return fonts_[0]; }

  // Selects the font of `style`, making it on first use. A font that cannot be made leaves the
  // system font selected and is tried again at the next change to that style.
  void Select(HDC dc, int style) {
    if (fonts_[style] == nullptr) fonts_[style] = CreateStyleFont(dc, fonts_[0], style);
    if (fonts_[style] != nullptr) SelectObject(dc, fonts_[style]);
  }

 private:
  HFONT fonts_[kHtmlStyleCount] = {};
};

}  // namespace

int DrawHtmlText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  if (dc == nullptr || text == nullptr) return 0;
  length = BoundedTextLength(text, length);

  long long left = 0;
  long long top = 0;
  long long width = 0;
  if (rect != nullptr) {
    left = rect->left;
    top = rect->top;
    width = static_cast<long long>(rect->right) - rect->left;
  } else {
    POINT position{0, 0};
    GetCurrentPositionEx(dc, &position);
    left = position.x;
    top = position.y;
    width = GetDeviceCaps(dc, HORZRES) - left;
  }

  const bool measure_only = (format & DT_CALCRECT) != 0;
  const bool single_line = (format & DT_SINGLELINE) != 0;
  const bool word_break = (format & DT_WORDBREAK) != 0;
  const UINT word_format = (format & ~static_cast<UINT>(DT_CENTER | DT_RIGHT | DT_TABSTOP)) | DT_NOPREFIX;
  const UINT subscript_format = word_format | DT_SINGLELINE | DT_BOTTOM;

  const int saved_state = SaveDC(dc);
  const COLORREF starting_colour = GetTextColor(dc);
  HGDIOBJ const stock_font = GetStockObject(SYSTEM_FONT);
  HGDIOBJ const base_font = SelectObject(dc, stock_font);
  SelectObject(dc, base_font);
  long long line_offset = 0;
  {
    StyleFontTable fonts(static_cast<HFONT>(base_font));

    SIZE line_extent{0, 0};
    GetTextExtentPoint32A(dc, "\xC5y", 2, &line_extent);
    const long long line_height = line_extent.cy;

    ResetTextColourDepth();
    long long pen = 0;
    long long widest = 0;
    long long width_limit = std::max<long long>(width, 0);
    bool whitespace_pending = false;
    int style = 0;
    int selected_style = -1;  // none yet
    long long space_width = 0;

    // Words on a line that starts at or below the rectangle's bottom are not drawn (their
    // layout still counts, for the result), unless the caller asked for no clipping.
    const bool stops_at_bottom = rect != nullptr && (format & DT_NOCLIP) == 0;
    const long long bottom = rect != nullptr ? rect->bottom : 0;

    const char* const text_end = text + length;
    const char* position = text;
    int remaining = length;
    for (;;) {
      const HtmlToken token = NextHtmlToken(position, remaining, whitespace_pending);
      if (token.kind == HtmlTokenKind::End) break;
      switch (token.kind) {
        case HtmlTokenKind::Bold:
        case HtmlTokenKind::Italic:
        case HtmlTokenKind::Underline:
        case HtmlTokenKind::Superscript:
        case HtmlTokenKind::Subscript:
          style = token.closing ? (style & ~StyleBit(token.kind)) : (style | StyleBit(token.kind));
          break;
        case HtmlTokenKind::LineBreak:
          if (!token.closing && !single_line) {
            line_offset += line_height;
            pen = 0;
          }
          break;
        case HtmlTokenKind::Paragraph:
          if (!token.closing && !single_line) {
            if (token.text != text) line_offset += line_height * 3 / 2;
            pen = 0;
          }
          break;
        case HtmlTokenKind::Font:
          if (token.closing) {
            PopTextColour(dc);
          } else if (const char* const value = FontColourValue(token.text, text_end)) {
            PushTextColour(dc, ParseHtmlColour(value, static_cast<int>(text_end - value)));
          }
          break;
        case HtmlTokenKind::Word: {
          if (style != selected_style) {
            fonts.Select(dc, style);
            space_width = TextWidth(dc, " ", 1);
            selected_style = style;
          }
          const long long word_width = TextWidth(dc, token.text, token.length);
          width_limit = std::max(width_limit, word_width);
          const bool spaced = whitespace_pending;
          if (spaced) pen += space_width;
          if (pen + word_width > width_limit && spaced) {
            if (word_break) {
              line_offset += line_height;
              pen = 0;
            } else {
              width_limit = pen + word_width;
            }
          }
          if (!measure_only && !(stops_at_bottom && top + line_offset >= bottom)) {
            RECT cell = Cell(left + pen, top + line_offset, left + width_limit, top + line_offset + line_height);
            DrawTextA(dc, token.text, token.length, &cell,
                      (style & HTML_STYLE_SUBSCRIPT) ? subscript_format : word_format);
            if (spaced && (style & HTML_STYLE_UNDERLINE) && pen >= space_width) {
              // The gap before an underlined word is underlined too.
              RECT gap = Cell(left + pen - space_width, top + line_offset, left + pen, top + line_offset + line_height);
              DrawTextA(dc, " ", 1, &gap, word_format);
            }
          }
          pen += word_width;
          whitespace_pending = false;
          widest = std::max(widest, pen);
          break;
        }
        case HtmlTokenKind::Ignored:
        case HtmlTokenKind::End: break;
      }
    }

    if (saved_state != 0) {
      RestoreDC(dc, saved_state);
    } else {
      // Without a saved state, put back by hand what the markup changed.
      SelectObject(dc, base_font);
      SetTextColor(dc, starting_colour);
    }
    // The style fonts are deselected now; the table deletes them as it goes out of scope.
    if (measure_only && rect != nullptr) {
      rect->right = ClampToLong(left + widest);
      rect->bottom = ClampToLong(top + line_offset + line_height);
    }
  }
  return static_cast<int>(std::clamp<long long>(line_offset, INT_MIN, INT_MAX));
}
