// DrawTextA / DrawTextExA: formatting a text into a rectangle.
//
// The text is first laid out (prefix characters, hard and soft line breaks, ellipses) into
// lines measured with the DC's face, then either measured (DT_CALCRECT) or drawn line by line
// through the same text-run primitive as TextOut. Layout depends only on the face's advances
// and metrics, so it runs unchanged on the fixed-metrics test context.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/TextRun.h"
#include "gdi/TextShortening.h"
#include "win/gdi.h"

using namespace zqw::gdi;

namespace {

struct Line {
  std::string text;
  int underline = -1;  // index into text
};

// Removes the prefix characters: "&x" underlines x, "&&" is one '&', a lone '&' at the end is
// dropped. Without DT_NOPREFIX; with DT_HIDEPREFIX the underline is not drawn.
Line strip_prefixes(std::string_view text, bool hide_underline) {
  Line out;
  out.text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.text += text[i];
      continue;
    }
    if (i + 1 >= text.size()) break;
    ++i;
    if (text[i] != '&' && out.underline < 0 && !hide_underline) out.underline = static_cast<int>(out.text.size());
    out.text += text[i];
  }
  return out;
}

class Layout {
 public:
  Layout(const TextFace& face, UINT format, int width, int tab_width)
      : face_(face), format_(format), width_(width), tab_units_(static_cast<long long>(tab_width) * kUnitsPerPixel) {}

  // Width of a piece of one line, in units, starting at the line's left edge.
  long long measure(std::string_view text) const {
    if (!(format_ & DT_EXPANDTABS) || text.find('\t') == std::string_view::npos) return face_.width_units(text);
    long long x = 0;
    for (char c : text) x = step(x, c);
    return x;
  }
  // The pen after `c`, drawn with the pen at x from the line's left edge.
  long long step(long long x, char c) const {
    if (c == '\t' && tab_units_ > 0 && (format_ & DT_EXPANDTABS)) return (x / tab_units_ + 1) * tab_units_;
    return x + face_.advance_units(static_cast<unsigned char>(c));
  }
  int width_of(std::string_view text) const { return RoundUnits(measure(text)); }
  // width_of(text) <= the width, reading only as much of the text as it takes to tell.
  bool fits_within(std::string_view text) const {
    long long x = 0;
    for (char c : text) {
      x = step(x, c);
      if (RoundUnits(x) > width_) return false;
    }
    return true;
  }

  std::vector<Line> Run(const Line& whole) {
    std::vector<Line> lines;
    const std::string& text = whole.text;
    if (format_ & DT_SINGLELINE) {
      Line line;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') continue;
        if (static_cast<int>(i) == whole.underline) line.underline = static_cast<int>(line.text.size());
        line.text += text[i];
      }
      lines.push_back(std::move(line));
      return lines;
    }
    // Hard lines: CR LF, LF and a lone CR each end one; a break at the very end adds no line.
    size_t start = 0;
    while (true) {
      size_t end = text.find_first_of("\r\n", start);
      const size_t stop = end == std::string::npos ? text.size() : end;
      Line hard{text.substr(start, stop - start), -1};
      if (whole.underline >= static_cast<int>(start) && whole.underline < static_cast<int>(stop))
        hard.underline = whole.underline - static_cast<int>(start);
      if (format_ & DT_WORDBREAK) wrap(hard, lines);
      else lines.push_back(std::move(hard));
      if (end == std::string::npos) break;
      start = end + 1;
      if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
      if (start >= text.size()) break;
    }
    return lines;
  }

 private:
  static bool blank(char c) { return c == ' ' || c == '\t'; }

  void emit(const Line& hard, size_t from, size_t to, std::vector<Line>& lines) {
    Line line{hard.text.substr(from, to - from), -1};
    if (hard.underline >= static_cast<int>(from) && hard.underline < static_cast<int>(to))
      line.underline = hard.underline - static_cast<int>(from);
    lines.push_back(std::move(line));
  }

  // Greedy word wrap of one hard line. A line breaks before a word that would pass the width;
  // the blanks at a soft break belong to neither line. A word wider than the width gets a line
  // of its own and overflows, or with DT_EDITCONTROL is cut after its last character that fits.
  void wrap(const Line& hard, std::vector<Line>& lines) {
    const std::string& text = hard.text;
    const size_t n = text.size();
    size_t line_start = 0;
    size_t line_end = 0;  // end of the last word taken on this line
    bool has_word = false;
    size_t k = 0;
    size_t word_end_known = 0;
    while (true) {
      size_t word_start = k;
      while (word_start < n && blank(text[word_start])) ++word_start;
      if (word_start >= n) {
        // Only blanks remain. A line that was never broken is kept as given (its blanks
        // included, also when it holds nothing else); after a soft break they are dropped.
        if (line_start == 0) emit(hard, 0, n, lines);
        else if (has_word) emit(hard, line_start, line_end, lines);
        return;
      }
      // The rest of a word cut before is still the same word: its end is not looked for
      // again, so cutting a long word is one pass over it.
      if (word_start >= word_end_known) word_end_known = word_start;
      while (word_end_known < n && !blank(text[word_end_known])) ++word_end_known;
      const size_t word_end = word_end_known;
      const bool fits = fits_within(std::string_view(text).substr(line_start, word_end - line_start));
      if (fits || !has_word) {
        if (!fits && !has_word && (format_ & DT_EDITCONTROL)) {
          // The width up to each candidate cut is the one before it and one more step, so
          // the cut is found in one pass over the word.
          size_t cut = line_start + 1;
          long long units = measure(std::string_view(text).substr(line_start, 1));
          while (cut < word_end) {
            const long long next = step(units, text[cut]);
            if (RoundUnits(next) > width_) break;
            units = next;
            ++cut;
          }
          if (cut <= word_start) cut = word_start + 1;  // at least one character of the word
          emit(hard, line_start, cut, lines);
          // A cut at the very end of the word is a break before the blanks that follow it,
          // and blanks at a break belong to neither line.
          if (cut == word_end)
            while (cut < n && blank(text[cut])) ++cut;
          line_start = line_end = k = cut;
          has_word = false;
          continue;
        }
        line_end = word_end;
        has_word = true;
        k = word_end;
        continue;
      }
      emit(hard, line_start, line_end, lines);
      line_start = word_start;
      line_end = word_start;
      has_word = false;
      k = word_start;
    }
  }

  const TextFace& face_;
  UINT format_;
  int width_;
  long long tab_units_;
};

int draw_text(HDC dc, LPSTR writable, LPCSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (context == nullptr || rect == nullptr || (text == nullptr && count != 0)) return 0;
  if (count < 0) count = text ? static_cast<int>(std::strlen(text)) : 0;
  const std::string_view source(text ? text : "", static_cast<size_t>(count));
  const TextFace& face = context->Face();
  const TEXTMETRICA& metrics = face.metrics();

  int tab_chars = 8;
  if (format & DT_TABSTOP) {
    // Bits 8 to 15 hold the tab length, so they are not flags.
    tab_chars = static_cast<int>((format >> 8) & 0xFF);
    format &= ~0x0000FF00u;
  }
  if (params && params->cbSize >= sizeof(DRAWTEXTPARAMS) && params->iTabLength > 0) tab_chars = params->iTabLength;
  RECT box = *rect;
  if (params && params->cbSize >= sizeof(DRAWTEXTPARAMS)) {
    box.left += params->iLeftMargin;
    box.right -= params->iRightMargin;
    params->uiLengthDrawn = static_cast<UINT>(count);
  }
  const int box_width = box.right - box.left;
  const int line_height = metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? metrics.tmExternalLeading : 0);

  Line whole =
      (format & DT_NOPREFIX) ? Line{std::string(source), -1} : strip_prefixes(source, (format & DT_HIDEPREFIX) != 0);
  Layout layout(face, format, box_width, tab_chars * metrics.tmAveCharWidth);
  std::vector<Line> lines = layout.Run(whole);
  if (lines.empty()) lines.push_back(Line{});

  const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
  const bool calculate = (format & DT_CALCRECT) != 0;
  if (ellipsis) {
    bool shortened = false;
    // Wrapped text that runs past the bottom ends with an ellipsis on its last visible line;
    // otherwise each line too wide for the box is shortened.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && !calculate && line_height > 0) {
      const size_t visible = static_cast<size_t>(std::max(1, (box.bottom - box.top) / line_height));
      if (lines.size() > visible) {
        lines.resize(visible);
        Line& last = lines.back();
        std::string marked = last.text + "...";
        last.text = EndEllipsis(face, marked, box_width);
        // Only what comes before the dots is the line's own text.
        if (last.underline >= static_cast<int>(last.text.size()) - 3) last.underline = -1;
        shortened = true;
      }
    }
    for (Line& line : lines) {
      if (layout.width_of(line.text) <= box_width) continue;
      if (format & DT_PATH_ELLIPSIS) line.text = CompactPath(face, line.text, box_width).text;
      else if (!(format & DT_WORDBREAK) || &line == &lines.back()) line.text = EndEllipsis(face, line.text, box_width);
      else continue;
      shortened = true;
      if ((format & DT_PATH_ELLIPSIS) || line.underline >= static_cast<int>(line.text.size()) - 3) line.underline = -1;
    }
    // Only a text that was shortened is written back: one that fits stays as the caller has it.
    // The word ellipsis never writes back.
    const bool writes_back = (format & DT_MODIFYSTRING) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS));
    if (writes_back && shortened && writable != nullptr && !lines.empty()) {
      // The caller's buffer has room for the text and four more characters.
      const std::string& shown = lines.front().text;
      const size_t room = static_cast<size_t>(count) + 4;
      const size_t copied = std::min(shown.size(), room - 1);
      std::memcpy(writable, shown.data(), copied);
      writable[copied] = '\0';
    }
  }

  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, layout.width_of(line.text));
  const int text_height = static_cast<int>(lines.size()) * line_height;

  int top = box.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = box.top + (box.bottom - box.top - line_height) / 2;
    else if (format & DT_BOTTOM) top = box.bottom - line_height;
  }

  if (calculate) {
    // left and top stay; the width becomes the widest line (margins included), shrinking or
    // growing, and the height the lines' height.
    rect->right = rect->left + (box.left - rect->left) + widest + (rect->right - box.right);
    rect->bottom = rect->top + text_height;
    return text_height;
  }

  std::optional<RECT> clip;
  if (!(format & DT_NOCLIP)) clip = context->ToDevice(box);
  const bool opaque = context->state().back_mode == OPAQUE;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const int y = top + static_cast<int>(i) * line_height;
    if ((format & DT_EDITCONTROL) && y + line_height > box.bottom && i > 0) break;
    const int width = layout.width_of(line.text);
    int x = box.left;
    if (format & DT_CENTER) x = box.left + (box_width - width) / 2;
    else if (format & DT_RIGHT) x = box.right - width;
    if (line.text.empty()) continue;
    if ((format & DT_EXPANDTABS) && line.text.find('\t') != std::string::npos) {
      size_t piece_start = 0;
      while (piece_start <= line.text.size()) {
        size_t tab = line.text.find('\t', piece_start);
        const size_t piece_end = tab == std::string::npos ? line.text.size() : tab;
        const int offset = layout.width_of(std::string_view(line.text).substr(0, piece_start));
        TextRun run;
        run.text = std::string_view(line.text).substr(piece_start, piece_end - piece_start);
        run.cell_top_left = context->ToDevice(POINT{x + offset, y});
        if (line.underline >= static_cast<int>(piece_start) && line.underline < static_cast<int>(piece_end))
          run.underline_index = line.underline - static_cast<int>(piece_start);
        run.opaque = opaque;
        run.clip = clip;
        if (!run.text.empty()) DrawTextRun(*context, run);
        if (tab == std::string::npos) break;
        piece_start = tab + 1;
      }
      continue;
    }
    TextRun run;
    run.text = line.text;
    run.cell_top_left = context->ToDevice(POINT{x, y});
    run.underline_index = line.underline;
    run.opaque = opaque;
    run.clip = clip;
    DrawTextRun(*context, run);
  }
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return top + line_height - box.top;
  return text_height;
}

}  // namespace

extern "C" {

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return draw_text(dc, nullptr, text, count, rect, format, nullptr);
}

int DrawTextExA(HDC dc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  return draw_text(dc, text, text, count, rect, format, params);
}

}  // extern "C"
