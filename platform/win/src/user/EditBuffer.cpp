/*
 * Keeps the text of an edit control with an anchor and a caret, and rebuilds the table of lines
 * whenever the text changes. Typing and deleting come down to replacing the selection, the one
 * step that applies the limit, moves the caret and reflows with the stored width and measuring
 * function. Motions and pixel lookups read the line table, so it has to match the text when they
 * run; it holds at least one line, even for an empty text. Vertical moves share a remembered
 * horizontal goal, which edits and the other motions clear.
 */
#include "user/EditBuffer.h"

#include <algorithm>
#include <cctype>

namespace zqw::user {

EditBuffer::EditBuffer(bool multiline) : multiline_(multiline) { Reflow(0, nullptr); }

// A single-line buffer has no breaks at all: "\r" and "\n" count there as ordinary characters, for
// motions as for layout.
size_t EditBuffer::break_length_at(size_t i) const {
  if (!multiline_ || i >= text_.size()) return 0;
  if (text_[i] == '\r') return (i + 1 < text_.size() && text_[i + 1] == '\n') ? 2 : 1;
  if (text_[i] == '\n') return 1;
  return 0;
}

bool EditBuffer::is_break_at(size_t i) const { return break_length_at(i) > 0; }

size_t EditBuffer::snap(size_t index) const {
  index = std::min(index, text_.size());
  // In "a\\r\\nb" position 2 lies inside the break and becomes 1, in front of it.
  if (multiline_ && index > 0 && index < text_.size() && text_[index - 1] == '\r' && text_[index] == '\n') --index;
  return index;
}

void EditBuffer::SetText(std::string_view text) {
  text_.assign(text.data(), text.size());
  anchor_ = caret_ = 0;
  goal_x_ = -1;
  Reflow(wrap_width_, width_);
}

void EditBuffer::Select(long start, long end) {
  if (start == -1) {
    anchor_ = caret_;
    return;
  }
  const size_t size = text_.size();
  // Any negative position means the end of the text; a start of -1 was already dealt with above.
  auto position = [&](long p) { return p < 0 ? size : std::min(static_cast<size_t>(p), size); };
  anchor_ = snap(position(start));
  // The caret takes `end` even when that is the smaller one, so a selection can run backwards and
  // later be extended from its anchor.
  caret_ = snap(position(end));
  goal_x_ = -1;
}

void EditBuffer::set_caret(size_t index, bool extend) {
  caret_ = snap(index);
  if (!extend) anchor_ = caret_;
}

EditBuffer::Change EditBuffer::Replace(std::string_view insert) {
  Change change;
  const size_t start = SelectionStart(), end = SelectionEnd();
  // The limit counts what remains once the selection is gone: 10 characters with 4 selected keep
  // 6, so a limit of 8 leaves room for 2. A text already over the limit leaves room for none, but
  // can still be deleted from.
  const size_t kept = text_.size() - (end - start);
  const size_t room = limit_ > kept ? limit_ - kept : 0;
  std::string_view piece = insert;
  if (piece.size() > room) {
    piece = piece.substr(0, room);
    // Never keep half of a line break.
    if (!piece.empty() && piece.back() == '\r' && insert.size() > piece.size() && insert[piece.size()] == '\n')
      piece.remove_suffix(1);
    change.hit_limit = true;
  }
  // Returns with hit_limit set when nothing fitted. With a selection the replacement goes on, so
  // the selected text is removed even if nothing can take its place.
  if (start == end && piece.empty()) return change;
  text_.replace(start, end - start, piece.data(), piece.size());
  anchor_ = caret_ = start + piece.size();
  goal_x_ = -1;
  change.changed = true;
  Reflow(wrap_width_, width_);
  return change;
}

EditBuffer::Change EditBuffer::Type(char c) { return Replace(std::string_view(&c, 1)); }

EditBuffer::Change EditBuffer::NewLine() {
  if (!multiline_) return Change{};
  const size_t kept = text_.size() - (SelectionEnd() - SelectionStart());
  // Both characters must fit or neither is entered; the refusal comes before Replace, so the
  // selection survives it.
  if (kept + 2 > limit_) return Change{false, true};
  return Replace("\r\n");
}

EditBuffer::Change EditBuffer::Backspace() {
  if (HasSelection()) return Replace("");
  if (caret_ == 0) return Change{};
  size_t from = caret_ - 1;
  if (multiline_ && from > 0 && text_[from] == '\n' && text_[from - 1] == '\r') --from;
  // The character before the caret becomes the selection and is replaced by nothing; behind
  // "a\\r\\n" this spans 1 to 3 and takes the whole break.
  anchor_ = from;
  return Replace("");
}

EditBuffer::Change EditBuffer::Delete() {
  if (HasSelection()) return Replace("");
  if (caret_ >= text_.size()) return Change{};
  const size_t length = std::max<size_t>(break_length_at(caret_), 1);
  anchor_ = caret_ + length;
  return Replace("");
}

void EditBuffer::Move(Motion motion, bool extend, size_t page_lines) {
  const size_t size = text_.size();
  // Without extending, Left and Right first collapse a selection to its side.
  if (!extend && HasSelection() && (motion == Motion::Left || motion == Motion::Right)) {
    set_caret(motion == Motion::Left ? SelectionStart() : SelectionEnd(), false);
    goal_x_ = -1;
    return;
  }
  auto is_word = [&](size_t i) { return !std::isspace(static_cast<unsigned char>(text_[i])); };
  switch (motion) {
    case Motion::Left: {
      if (caret_ == 0) break;
      size_t to = caret_ - 1;
      if (multiline_ && to > 0 && text_[to] == '\n' && text_[to - 1] == '\r') --to;
      set_caret(to, extend);
      break;
    }
    case Motion::Right:
      if (caret_ >= size) break;
      set_caret(caret_ + std::max<size_t>(break_length_at(caret_), 1), extend);
      break;
    // Passes blanks first, then the word before them: in "one two" the caret goes from 7 to 4,
    // then to 0. WordRight passes the word first and so stops at the start of the next, from 0 to
    // 4.
    case Motion::WordLeft: {
      size_t i = caret_;
      while (i > 0 && !is_word(i - 1)) --i;
      while (i > 0 && is_word(i - 1)) --i;
      set_caret(i, extend);
      break;
    }
    case Motion::WordRight: {
      size_t i = caret_;
      while (i < size && is_word(i)) ++i;
      while (i < size && !is_word(i)) ++i;
      set_caret(i, extend);
      break;
    }
    case Motion::LineStart: set_caret(lines_[LineOf(caret_)].start, extend); break;
    case Motion::LineEnd: {
      const Line& line = lines_[LineOf(caret_)];
      set_caret(line.start + line.length, extend);
      break;
    }
    case Motion::TextStart: set_caret(0, extend); break;
    case Motion::TextEnd: set_caret(size, extend); break;
    case Motion::Up:
    case Motion::Down:
    case Motion::PageUp:
    case Motion::PageDown: {
      const size_t line = LineOf(caret_);
      const size_t step = (motion == Motion::Up || motion == Motion::Down) ? 1 : std::max<size_t>(page_lines, 1);
      const bool up = motion == Motion::Up || motion == Motion::PageUp;
      const size_t target = up ? (line >= step ? line - step : 0) : std::min(line + step, lines_.size() - 1);
      // The goal is taken at the first of a series of vertical moves, so crossing a short line
      // does not lose the original column.
      if (goal_x_ < 0) goal_x_ = XOf(caret_);
      const int goal = goal_x_;
      set_caret(IndexAt(target, goal), extend);
      goal_x_ = goal;
      // Leaves early, past the reset below, to keep the goal for the next vertical move.
      return;
    }
  }
  goal_x_ = -1;
}

void EditBuffer::Reflow(int width, CharacterWidth character_width) {
  wrap_width_ = width;
  width_ = std::move(character_width);
  lines_.clear();
  const size_t size = text_.size();
  size_t start = 0;
  for (;;) {
    // One hard line: up to the next break.
    size_t end = start;
    while (end < size && !is_break_at(end)) ++end;
    size_t at = start;
    // Cuts a hard line into pieces. At width 5 with characters 1 wide, "abc def gh" overflows at
    // 'e'; the cut goes behind the blank, giving "abc ", then "def ", and the rest "gh" is added
    // after the loop.
    if (wrap_width_ > 0 && multiline_) {
      while (at < end) {
        int x = 0;
        size_t i = at;
        size_t after_blank = 0;
        while (i < end) {
          const int w = width_of(static_cast<unsigned char>(text_[i]));
          // Blanks may hang over the edge; anything else that does not fit starts a new line.
          if (x + w > wrap_width_ && text_[i] != ' ' && i > at) break;
          x += w;
          ++i;
          if (text_[i - 1] == ' ') after_blank = i;
        }
        // The remainder fits, so it is left to the push below, which also gives an empty hard line
        // its entry.
        if (i >= end) break;
        // Always beyond `at`, because the overflow test lets the first character through even if
        // it is wider than the line. Without that the loop would not advance.
        const size_t cut = after_blank > at ? after_blank : i;
        lines_.push_back(Line{at, cut - at});
        at = cut;
      }
    }
    lines_.push_back(Line{at, end - at});
    if (end >= size) break;
    start = end + break_length_at(end);
    if (start >= size) {
      lines_.push_back(Line{size, 0});  // the empty line after a final break
      break;
    }
  }
}

size_t EditBuffer::LineOf(size_t index) const {
  // The last line starting at or before index; a position at the end of a wrapped line that
  // is also the start of the next belongs to the next.
  size_t line = 0;
  // Relies on the lines being in order of their starts; an index beyond the text gives the last
  // line.
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].start <= index) line = i;
    else break;
  }
  return line;
}

size_t EditBuffer::IndexAt(size_t line, int x) const {
  if (line >= lines_.size()) line = lines_.size() - 1;
  const Line& l = lines_[line];
  int at = 0;
  for (size_t i = 0; i < l.length; ++i) {
    const int w = width_of(static_cast<unsigned char>(text_[l.start + i]));
    // The middle of a character decides: with a width of 7, x from 0 to 3 gives the position
    // before it and 4 the one after.
    if (x < at + (w + 1) / 2) return l.start + i;
    at += w;
  }
  // The end of a wrapped line is the start of the next: stay on this line's last character.
  const size_t end = l.start + l.length;
  if (line + 1 < lines_.size() && lines_[line + 1].start == end && l.length > 0) return end - 1;
  return end;
}

int EditBuffer::XOf(size_t index) const {
  const Line& l = lines_[LineOf(index)];
  int x = 0;
  // Stops at the end of the line, so a position inside or behind its break measures as the line's
  // full width.
  for (size_t i = l.start; i < index && i < l.start + l.length; ++i)
    x += width_of(static_cast<unsigned char>(text_[i]));
  return x;
}

}  // namespace zqw::user
