// The text of an edit control and what typing does to it, apart from any window or drawing:
// the selection (an anchor and a caret), the limit on what the user may enter, line breaks
// ("\r\n", taken as one character when deleting), caret motions, and the wrapping of the text
// into lines at a width, measured with a per-character width (as an edit control measures).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zqw::user {

class EditBuffer {
 public:
  using CharacterWidth = std::function<int(unsigned char)>;

  struct Change {
    bool changed = false;    // the text is different
    bool hit_limit = false;  // something was refused or cut at the limit
  };

  enum class Motion {
    Left,
    Right,
    WordLeft,
    WordRight,
    LineStart,
    LineEnd,
    Up,
    Down,
    PageUp,
    PageDown,
    TextStart,
    TextEnd
  };

  struct Line {
    size_t start = 0;
    size_t length = 0;  // without the line break
  };

  explicit EditBuffer(bool multiline = false);

  const std::string& Text() const { return text_; }
  // Replaces the text (no limit applies: it is the program's, not the user's); the caret goes
  // to the start with nothing selected.
  void SetText(std::string_view text);

  size_t Limit() const { return limit_; }
  void SetLimit(size_t limit) { limit_ = limit; }

  size_t SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  size_t Caret() const { return caret_; }
  bool HasSelection() const { return anchor_ != caret_; }
  // EM_SETSEL: start -1 removes the selection (the caret stays); end -1 is the end of the text;
  // the two may come in either order. Positions are kept inside the text and never split a
  // line break.
  void Select(long start, long end);

  // The user's edits. Each replaces the selection; the limit applies.
  Change Replace(std::string_view text);
  Change Type(char c);
  Change NewLine();  // multi-line only
  Change Backspace();
  Change Delete();
  void Move(Motion motion, bool extend, size_t page_lines = 1);

  // ---- layout ----
  // Breaks the text into lines: at line breaks, and (width > 0) where a line gets wider than
  // `width`, after the last blank that fits (inside a word when one word is wider).
  void Reflow(int width, CharacterWidth character_width);
  const std::vector<Line>& Lines() const { return lines_; }
  size_t LineOf(size_t index) const;
  // The position on `line` nearest to `x` pixels from the line's start.
  size_t IndexAt(size_t line, int x) const;
  // The pixels from the start of its line to `index`.
  int XOf(size_t index) const;

 private:
  size_t snap(size_t index) const;  // off the middle of "\r\n", inside the text
  bool is_break_at(size_t index) const;
  size_t break_length_at(size_t index) const;  // 2 for "\r\n", 1 for a lone "\r" or "\n", 0 otherwise
  int width_of(unsigned char c) const { return width_ ? width_(c) : 1; }
  void set_caret(size_t index, bool extend);

  std::string text_;
  bool multiline_;
  size_t limit_ = 32767;
  size_t anchor_ = 0;
  size_t caret_ = 0;
  int goal_x_ = -1;  // kept over Up/Down moves
  int wrap_width_ = 0;
  CharacterWidth width_;
  std::vector<Line> lines_{Line{}};
};

}  // namespace zqw::user
