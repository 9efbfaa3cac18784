// The tokeniser of the HTML subset that DrawHtmlText understands: words, and the ten tags of a
// fixed table (u, sup, sub, strong, p, i, font, em, br, b). Kept apart from the renderer so
// that it can be tested, and fuzzed, without a device context.
#pragma once

#include "host/zqwrev_api.h"

// What a token does. A tag that names no entry of the table is a word (when opening) or
// HtmlTokenKind::Ignored (when closing).
enum class HtmlTokenKind {
  End,          // no characters left
  Word,         // text to draw: up to whitespace or '<'
  Underline,    // u
  Superscript,  // sup
  Subscript,    // sub
  Bold,         // strong, b
  Paragraph,    // p (block tag)
  Italic,       // i, em
  Font,         // font (the only tag that takes attributes)
  LineBreak,    // br (block tag)
  Ignored,      // a closing tag that names nothing
};

struct HtmlToken {
  HtmlTokenKind kind = HtmlTokenKind::End;
  bool closing = false;        // the tag began with "</"
  const char* text = nullptr;  // first character of the token (after skipped whitespace)
  int length = 0;              // characters of the token, swallowed whitespace included
};

// Splits off the next token of the `remaining` characters at `position`.
//
// On return `position` and `remaining` have moved past the token (and past the whitespace
// before it), so a caller simply calls again until HtmlTokenKind::End. `whitespace_pending`
// carries, from call to call, whether whitespace stands between the last word and the next
// one: it is set when whitespace is skipped, cleared by a block tag (br, p), and the caller
// clears it after each word it lays out.
//
// Never reads outside [position, position + remaining); a NUL is an ordinary character here
// (DrawHtmlText ends the text at the first NUL before it tokenises). A null position or a
// count below 1 gives End.
HtmlToken NextHtmlToken(const char*& position, int& remaining, bool& whitespace_pending);
