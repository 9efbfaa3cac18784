// A plain reference model of the HTML text renderer's rules, written from the rules alone and
// kept deliberately naive (indexes into a std::string, no shared code with the module): the
// tokeniser with its tag table, whitespace-pending flag and swallowing, and the layout with
// its width limit, glued runs, breaks, paragraphs, underlined gaps and colour stack. Text
// widths are given by a metrics function, so the model can be run beside the renderer on a
// context whose extents a test controls.
#pragma once

#include <windows.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace html_model {

// Predicts what the renderer should draw or measure for one piece of markup. Run pulls tokens from
// a Tokeniser until End, turning tags into style, colour and line position, and words into Drawn
// cells or a measured extent. The two share the pending flag: the tokeniser raises it on
// whitespace and Run lowers it once a word is placed. ColourStack belongs to the caller and keeps
// its entries between runs, so the model must be given the same sequence of texts as the renderer
// it is compared with.
enum class Kind { End, Word, Underline, Superscript, Subscript, Bold, Paragraph, Italic, Font, LineBreak, Ignored };

struct Token {
  Kind kind = Kind::End;
  bool closing = false;
  size_t start = 0;   // first character (after skipped whitespace)
  size_t length = 0;  // characters, swallowed whitespace included
};

struct TagEntry {
  const char* name;
  // What Next reports when this entry matches, for closing tags too.
  Kind kind;
  bool attributes;
  bool block;
};

// The table in its order; the first entry whose name begins the tag's name wins.
inline const std::vector<TagEntry>& TagTable() {
  // "br" has to stand before "b": the first match ends the search, so "<br>" would otherwise turn
  // on bold.
  static const std::vector<TagEntry> table = {
      {"u", Kind::Underline, false, false},   {"sup", Kind::Superscript, false, false},
      {"sub", Kind::Subscript, false, false}, {"strong", Kind::Bold, false, false},
      {"p", Kind::Paragraph, false, true},    {"i", Kind::Italic, false, false},
      {"font", Kind::Font, true, false},      {"em", Kind::Italic, false, false},
      {"br", Kind::LineBreak, false, true},   {"b", Kind::Bold, false, false},
  };
  return table;
}

// The cast matters because isspace is undefined for negative values, which a plain char above 127
// can be.
inline bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

class Tokeniser {
 public:
  explicit Tokeniser(const std::string& text) : text_(text) {}
  // Outlives inline tags, so "a <b> c" puts exactly one space before c however many whitespace
  // runs surround the tag.
  bool pending = false;

  Token Next() {
    Token token;
    // The flag as it stood before this call looks at its own leading whitespace; it decides
    // further down whether whitespace after an inline tag is swallowed.
    const bool pending_before = pending;
    if (at_ < text_.size()) pending = pending || Space(text_[at_]);
    if (at_ >= text_.size()) return token;
    while (at_ < text_.size() && Space(text_[at_])) ++at_;
    if (at_ >= text_.size()) return token;
    token.start = at_;
    size_t cursor = at_;
    if (text_[at_] != '<') {
      token.kind = Kind::Word;
      while (cursor < text_.size() && !Space(text_[cursor]) && text_[cursor] != '<') ++cursor;
    } else {
      token.closing = text_.size() - at_ >= 2 && text_[at_ + 1] == '/';
      const size_t name = at_ + (token.closing ? 2 : 1);
      size_t name_end = name;
      while (name_end < text_.size() && !Space(text_[name_end]) && text_[name_end] != '<' && text_[name_end] != '>')
        ++name_end;
      const TagEntry* entry = nullptr;
      for (const TagEntry& e : TagTable()) {
        const std::string entry_name = e.name;
        // The subtraction can't wrap: name is at most the text's size, since closing needs two
        // characters to be left.
        if (text_.size() - name < entry_name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < entry_name.size(); ++i) same = same && Lower(text_[name + i]) == entry_name[i];
        if (same) {
          entry = &e;
          break;
        }
      }
      cursor = name_end;
      bool recognised = false;
      if (entry != nullptr) {
        if (!token.closing && entry->attributes) {
          while (cursor < text_.size() && text_[cursor] != '<' && text_[cursor] != '>') ++cursor;
          // An opening font tag counts even if it stops at '<' or at the end of the text, so
          // "<font colo" yields no word.
          recognised = true;
        } else {
          // Other tags need '>' right after the name. "<br/>" passes because the slash is part of
          // the name; "<b >" fails and becomes the words "<b" and ">".
          recognised = cursor < text_.size() && text_[cursor] == '>';
        }
      }
      // A block tag discards the space before it, and the swallowing below discards the one after,
      // so the next word starts flush.
      if (recognised && entry->block) pending = false;
      if (cursor < text_.size() && text_[cursor] == '>') ++cursor;
      if (recognised && (entry->block || pending_before))
        while (cursor < text_.size() && Space(text_[cursor])) ++cursor;
      token.kind = recognised ? entry->kind : (token.closing ? Kind::Ignored : Kind::Word);
    }
    token.length = cursor - at_;
    at_ = cursor;
    return token;
  }

 private:
  // A reference, not a copy: the string must outlive the tokeniser.
  const std::string& text_;
  size_t at_ = 0;
};

// The process-wide colour stack, mirrored.
struct ColourStack {
  COLORREF entries[8] = {};
  int depth = 0;
  void Push(COLORREF& current, COLORREF colour) {
    // With eight levels saved, a ninth colour still takes effect but isn't saved; the next Pop
    // then returns to level seven's colour.
    if (depth < 8) entries[depth++] = current;
    current = colour;
  }
  void Pop(COLORREF& current) {
    if (depth > 0) {
      current = entries[--depth];
    } else {
      // Slot 0 may hold a colour saved by an earlier run, because Run resets only the depth.
      current = entries[0];
    }
  }
};

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// The colour after "color=", starting at `at`.
inline COLORREF Colour(const std::string& text, size_t at) {
  if (at < text.size() && (text[at] == '\'' || text[at] == '"')) ++at;
  if (at < text.size() && text[at] == '#') ++at;
  int digits[6];
  for (int& d : digits) {
    // Characters that aren't hex digits, or lie past the end, count as 0: a text ending in "#12"
    // gives RGB(18, 0, 0).
    d = at < text.size() ? HexDigit(text[at]) : 0;
    ++at;
  }
  return RGB(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}

struct Drawn {
  std::string text;
  RECT cell{};
  UINT format = 0;
  int style = 0;  // 1 bold, 2 italic, 4 underline, 8 superscript, 16 subscript
  COLORREF colour = 0;
};

struct Layout {
  std::vector<Drawn> drawn;
  int returned = 0;
  long long right = 0, bottom = 0;  // measure mode
};

// Width of `length` characters of the text in a style; the line height.
struct Metrics {
  std::function<long long(const std::string& text, int style)> width;
  long long line_height = 16;
};

inline Layout Run(const std::string& text, UINT format, long long left, long long top, long long width,
                  COLORREF start_colour, const Metrics& metrics, ColourStack& stack) {
  Layout out;
  const bool measure = (format & DT_CALCRECT) != 0;
  const bool single = (format & DT_SINGLELINE) != 0;
  const bool wrap = (format & DT_WORDBREAK) != 0;
  // Alignment flags go because each cell already begins at the pen.
  const UINT word_format = (format & ~static_cast<UINT>(DT_CENTER | DT_RIGHT | DT_TABSTOP)) | DT_NOPREFIX;
  const long long line = metrics.line_height;
  stack.depth = 0;
  long long offset = 0, pen = 0, widest = 0, limit = width < 0 ? 0 : width;
  // No real style is -1, so the first word always measures its space.
  int style = 0, selected = -1;
  long long space = 0;
  COLORREF colour = start_colour;
  Tokeniser tokens(text);
  for (Token t = tokens.Next(); t.kind != Kind::End; t = tokens.Next()) {
    const std::string token_text = text.substr(t.start, t.length);
    int bit = 0;
    switch (t.kind) {
      case Kind::Bold: bit = 1; break;
      case Kind::Italic: bit = 2; break;
      case Kind::Underline: bit = 4; break;
      case Kind::Superscript: bit = 8; break;
      case Kind::Subscript: bit = 16; break;
      default: break;
    }
    if (bit != 0) {
      // Styles are bits, not counters: in "<b><b>x</b>y" the y is already regular.
      style = t.closing ? (style & ~bit) : (style | bit);
    } else if (t.kind == Kind::LineBreak) {
      if (!t.closing && !single) {
        offset += line;
        pen = 0;
      }
    } else if (t.kind == Kind::Paragraph) {
      if (!t.closing && !single) {
        // Multiplying first keeps the half line: 21 * 3 / 2 is 31. A paragraph at index 0 adds no
        // height, but one after leading whitespace does.
        if (t.start != 0) offset += line * 3 / 2;
        pen = 0;
      }
    } else if (t.kind == Kind::Font) {
      if (t.closing) {
        stack.Pop(colour);
      } else {
        // Twelve is "<font", one character of any kind, and "color=".
        bool is_colour = t.start + 12 <= text.size();
        const char* attribute = "color=";
        for (int i = 0; is_colour && i < 6; ++i) is_colour = Lower(text[t.start + 6 + i]) == attribute[i];
        if (is_colour) stack.Push(colour, Colour(text, t.start + 12));
      }
    } else if (t.kind == Kind::Word) {
      if (style != selected) {
        space = metrics.width(" ", style);
        selected = style;
      }
      const long long w = metrics.width(token_text, style);
      // The wider limit stays for all later lines.
      if (w > limit) limit = w;
      const bool pending = tokens.pending;
      if (pending) pen += space;
      // Only a word after whitespace can break; a glued one overflows. At width 24, "aaa bbb"
      // reaches 24 + 8 + 24 = 56, so bbb wraps. Leading whitespace can push even the first word
      // down a line.
      if (pen + w > limit && pending) {
        if (wrap) {
          offset += line;
          pen = 0;
        } else {
          limit = pen + w;
        }
      }
      if (!measure) {
        const UINT f = (style & 16) ? (word_format | DT_SINGLELINE | DT_BOTTOM) : word_format;
        out.drawn.push_back({token_text,
                             RECT{LONG(left + pen), LONG(top + offset), LONG(left + limit), LONG(top + offset + line)},
                             f, style, colour});
        // After a wrap the pen is 0, so no underlined gap is drawn left of the line.
        if (pending && (style & 4) && pen >= space) {
          out.drawn.push_back(
              {" ", RECT{LONG(left + pen - space), LONG(top + offset), LONG(left + pen), LONG(top + offset + line)},
               word_format, style, colour});
        }
      }
      pen += w;
      tokens.pending = false;
      if (pen > widest) widest = pen;
    }
  }
  // The top of the last line, not the full height: three lines of 21 return 42, while bottom lies
  // 63 below top.
  out.returned = static_cast<int>(offset);
  out.right = left + widest;
  out.bottom = top + offset + line;
  return out;
}

}  // namespace html_model
