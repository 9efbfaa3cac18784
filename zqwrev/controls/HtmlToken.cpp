// Tokeniser of the HTML subset. The tag table is searched in its order and an entry matches
// when its name begins the tag name in the text, so "big" is read as b, "pre" as p, "img" as i
// and "br/" as br; the order decides where two entries could match ("brx" is br, not b).
// Whitespace is whatever the C library calls white space in the current locale.
#include "controls/HtmlToken.h"

#include <cctype>

namespace {

struct HtmlTagEntry {
  const char* name;  // lower case
  int name_length;
  HtmlTokenKind kind;
  bool takes_attributes;
  bool block;
};

constexpr HtmlTagEntry kHtmlTags[] = {
    {"u", 1, HtmlTokenKind::Underline, false, false},   {"sup", 3, HtmlTokenKind::Superscript, false, false},
    {"sub", 3, HtmlTokenKind::Subscript, false, false}, {"strong", 6, HtmlTokenKind::Bold, false, false},
    {"p", 1, HtmlTokenKind::Paragraph, false, true},    {"i", 1, HtmlTokenKind::Italic, false, false},
    {"font", 4, HtmlTokenKind::Font, true, false},      {"em", 2, HtmlTokenKind::Italic, false, false},
    {"br", 2, HtmlTokenKind::LineBreak, false, true},   {"b", 1, HtmlTokenKind::Bold, false, false},
};

bool IsHtmlSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Case folding of the ASCII letters only: the table's names are ASCII, and a locale's own
// folding of characters above 127 must not turn them into tag names.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first entry whose whole name begins [name, name + length), or null.
const HtmlTagEntry* FindHtmlTag(const char* name, int length) {
  for (const HtmlTagEntry& entry : kHtmlTags) {
    if (entry.name_length > length) continue;
    int i = 0;
    while (i < entry.name_length && FoldAscii(name[i]) == entry.name[i]) ++i;
    if (i == entry.name_length) return &entry;
  }
  return nullptr;
}

}  // namespace

HtmlToken NextHtmlToken(const char*& position, int& remaining, bool& whitespace_pending) {
  HtmlToken token;
  if (position == nullptr || remaining < 1) {
    if (remaining < 0) remaining = 0;
    token.text = position;
    return token;  // End; the flag keeps its value, there is no character to look at
  }

  const bool pending_on_entry = whitespace_pending;
  whitespace_pending = pending_on_entry || IsHtmlSpace(*position);

  const char* const end = position + remaining;
  const char* start = position;
  while (start < end && IsHtmlSpace(*start)) ++start;
  token.text = start;
  const char* cursor = start;

  if (start == end) {
    // End of the text after whitespace.
  } else if (*start != '<') {
    token.kind = HtmlTokenKind::Word;
    while (cursor < end && !IsHtmlSpace(*cursor) && *cursor != '<') ++cursor;
  } else {
    const bool closing = end - start >= 2 && start[1] == '/';
    const char* const name = start + (closing ? 2 : 1);
    const char* name_end = name;
    while (name_end < end && !IsHtmlSpace(*name_end) && *name_end != '<' && *name_end != '>') ++name_end;
    const HtmlTagEntry* entry = FindHtmlTag(name, static_cast<int>(name_end - name));
    cursor = name_end;

    bool recognised = false;
    if (entry != nullptr) {
      if (!closing && entry->takes_attributes) {
        while (cursor < end && *cursor != '<' && *cursor != '>') ++cursor;
        recognised = true;
      } else {
        recognised = cursor < end && *cursor == '>';
      }
    }
    if (recognised && entry->block) whitespace_pending = false;
    if (cursor < end && *cursor == '>') ++cursor;
    if (recognised && (entry->block || pending_on_entry)) {
      while (cursor < end && IsHtmlSpace(*cursor)) ++cursor;
    }

    token.closing = closing;
    if (recognised) {
      token.kind = entry->kind;
    } else if (closing) {
      token.kind = HtmlTokenKind::Ignored;
    } else {
      token.kind = HtmlTokenKind::Word;  // drawn as it stands, angle brackets included
    }
  }

  token.length = static_cast<int>(cursor - start);
  remaining = static_cast<int>(end - cursor);
  position = cursor;
  return token;
}
