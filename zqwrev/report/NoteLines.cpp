// Breaking a note into the lines of its box. A line is taken character by character until a
// line break or until it is as wide as the box (width >= the box's); it then ends before its
// last space, or, in a word longer than the line, before the character that made it too wide.
//
// The widths of all beginnings of a line come from one GetTextExtentExPointA call over a
// window of the text that grows until the width is reached, instead of measuring the line
// again after every character: the work per line is proportional to its length, so a long
// note costs time in proportion to its length, even a note without a single blank.
#include <algorithm>
#include <vector>

#include "report/PrintTags.h"

namespace {

// The first window measured; doubled while the line neither reaches the width nor ends in it.
// About the characters of one line of a note at five inches.
constexpr int kFirstWindow = 128;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

int cPrintTags::CountLinesInText(CString& text, int width, CDC* dc) {
  const int length = text.GetLength();
  if (length == 0) return 0;
  int lines = 0;
  int position = 0;
  while (position < length) {
    ExtractLine(text, position, width, dc);
    ++lines;
  }
  return lines;
}

CString cPrintTags::ExtractLine(CString& text, int& position, int width, CDC* dc) {
  const char* chars = text.GetString();
  const int length = text.GetLength();
  if (position < 0) position = 0;
  while (position < length && chars[position] == ' ') ++position;
  const int start = position;
  if (start >= length) return CString();

  // Find the end of the line: a line break, the end of the text, or the first character at
  // which the line is as wide as the box (too_wide_at).
  const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
  std::vector<int> extents;
  int too_wide_at = -1;
  int line_end = length;  // the line break or the end of the text, when reached first
  int window = kFirstWindow;
  int scanned = 0;  // characters of the line already known to be no break and narrower
  while (true) {
    const int count = std::min(window, length - start);
    int break_at = count;
    for (int i = scanned; i < count; ++i)
      if (IsLineBreak(chars[start + i])) {
        break_at = i;
        break;
      }
    extents.resize(static_cast<size_t>(std::max(break_at, 1)));
    SIZE size{};
    const bool measured =
        break_at > 0 && hdc && GetTextExtentExPointA(hdc, chars + start, break_at, 0, nullptr, extents.data(), &size);
    if (measured) {
      for (int i = scanned; i < break_at; ++i)
        if (extents[static_cast<size_t>(i)] >= width) {
          too_wide_at = start + i;
          break;
        }
    }
    if (too_wide_at >= 0) break;
    if (break_at < count || start + count >= length) {
      line_end = start + break_at;
      break;
    }
    scanned = count;
    window *= 2;
  }

  if (too_wide_at < 0) {
    position = line_end;
    if (position < length) {
      // The break is passed over: CR with the LF that directly follows it, or LF alone.
      if (chars[position] == '\r' && position + 1 < length && chars[position + 1] == '\n') ++position;
      ++position;
    }
    return CString(chars + start, line_end - start);
  }

  // The line chars[start .. too_wide_at] reached the width.
  if (chars[too_wide_at] == ' ') {
    position = too_wide_at + 1;
    return CString(chars + start, too_wide_at + 1 - start);
  }
  for (int space = too_wide_at - 1; space > start; --space) {
    if (chars[space] == ' ') {
      position = space + 1;
      return CString(chars + start, space - start);
    }
  }
  // One word fills the line: the character that made it too wide begins the next line. A
  // single character wider than the box keeps its line, so that every call moves on.
  const int end = std::max(too_wide_at, start + 1);
  position = end;
  return CString(chars + start, end - start);
}
