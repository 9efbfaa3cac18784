// Breaking a note into lines: exact lines and positions on a fixed-metrics context, and the
// report's line breaker against a model that measures the line after every character, as the
// rule is stated, on generated notes with real fonts and fixed ones.
#include <random>

#include "FixedMetricsCanvas.h"
#include "ReportFixture.h"

namespace report_test {
namespace {

// One note broken into lines, with the position where the next call continues. Comparing positions
// as well as texts catches a blank or line break that was consumed wrongly without changing the
// lines.
struct Broken {
  std::vector<std::string> lines;
  std::vector<int> positions;  // after each line
};

// The rule as stated: skip blanks; take characters one by one, measuring the line after each.
CString ModelExtractLine(const CString& text, int& position, int width, HDC dc) {
  const int length = text.GetLength();
  while (position < length && text[position] == ' ') ++position;
  std::string line;
  while (position < length) {
    const char c = text[position++];
    if (c == '\r') {
      // CR LF counts as one break. Without this step the LF would end a second, empty line.
      if (position < length && text[position] == '\n') ++position;
      return CString(line.c_str());
    }
    if (c == '\n') return CString(line.c_str());
    line += c;
    SIZE size{};
    GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
    // A line must stay below the width, not equal it: at 8 per character and width 80, the tenth
    // character reaches 80 and nine fit.
    if (size.cx < width) continue;
    // The blank that reaches the width stays on the line, so "abcdefghi jk" gives "abcdefghi " and
    // position 10.
    if (line.back() == ' ') return CString(line.c_str());
    const size_t space = line.rfind(' ');
    if (space != std::string::npos) {
      // Goes back to just after the last blank, which is consumed but left out of the line. For
      // "abc def ghi" the line is "abc def gh" at position 10 with its last blank at index 7: 10 -
      // (10 - 7 - 1) = 8, and the line becomes "abc def".
      position -= static_cast<int>(line.size() - space - 1);
      return CString(line.substr(0, space).c_str());
    }
    if (line.size() == 1) return CString(line.c_str());  // a character wider than the line keeps it
    // The character that reached the width is given back to start the next line. This is only
    // allowed when the line has other characters; otherwise the position would stay put and the
    // caller's loop would not end.
    --position;
    line.pop_back();
    return CString(line.c_str());
  }
  // Reached when the text ends below the width, and also when only blanks were left, which gives
  // an empty line with the position at the end.
  return CString(line.c_str());
}

class NoteLines : public ::testing::Test {
 protected:
  // Takes lines until the position reaches the end of the note, so an empty note yields none. The
  // loop relies on ExtractLine advancing each time.
  Broken Break(const std::string& note, int width, HDC dc) {
    CDC cdc;
    cdc.Attach(dc);
    CString text(note.c_str(), static_cast<int>(note.size()));
    Broken out;
    int position = 0;
    while (position < text.GetLength()) {
      out.lines.push_back(report_.ExtractLine(text, position, width, &cdc).GetString());
      out.positions.push_back(position);
    }
    // The report also counts lines in a separate method. Checking it here holds both methods to
    // the same result on each note broken.
    EXPECT_EQ(report_.CountLinesInText(text, width, &cdc), static_cast<int>(out.lines.size())) << note;
    // The device context belongs to the caller. Left attached, it would be deleted by the
    // destructor of CDC.
    cdc.Detach();
    return out;
  }
  Broken Model(const std::string& note, int width, HDC dc) {
    CString text(note.c_str(), static_cast<int>(note.size()));
    Broken out;
    int position = 0;
    while (position < text.GetLength()) {
      out.lines.push_back(ModelExtractLine(text, position, width, dc).GetString());
      out.positions.push_back(position);
    }
    return out;
  }
  // Made without a review list, since breaking lines needs only the text, a width and a device
  // context.
  OpenReport report_{nullptr};
};

struct LineCase {
  const char* name;
  std::string note;
  int width;  // every character is 8 wide
  std::vector<std::string> lines;
  std::vector<int> positions;
};

TEST_F(NoteLines, ExactLinesAndPositionsOnFixedMetrics) {
  const LineCase cases[] = {
      {"empty note", "", 80, {}, {}},
      {"one short line", "abc", 80, {"abc"}, {3}},
      {"break before the word that reaches the width", "abc def ghi", 80, {"abc def", "ghi"}, {8, 11}},
      {"the width reached on a blank keeps the blank", "abcdefghi jk", 80, {"abcdefghi ", "jk"}, {10, 12}},
      {"a word wider than the box in pieces that fit",
       "abcdefghijklmnopqrstuvwxy",
       80,
       {"abcdefghi", "jklmnopqr", "stuvwxy"},
       {9, 18, 25}},
      {"paragraphs: CR LF, an empty one, LF, a lone CR",
       "one\r\ntwo\r\n\r\nfour\nfive\rsix",
       80,
       {"one", "two", "", "four", "five", "six"},
       {5, 10, 12, 17, 22, 25}},
      {"leading blanks are skipped", "   abc", 80, {"abc"}, {6}},
      {"a final line break adds no line", "abc\r\n", 80, {"abc"}, {5}},
      {"blanks after the last break make an empty line", "abc\r\n  ", 80, {"abc", ""}, {5, 7}},
      {"blanks before a break stay on the line", "abcd    efgh", 80, {"abcd   ", "efgh"}, {8, 12}},
      {"a character wider than the box keeps its own line", "ab", 5, {"a", "b"}, {1, 2}},
  };
  FixedMetricsCanvas dc;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Broken broken = Break(c.note, c.width, dc);
    EXPECT_EQ(broken.lines, c.lines);
    EXPECT_EQ(broken.positions, c.positions);
  }
}

TEST_F(NoteLines, APositionAtOrPastTheEndGivesAnEmptyLineAndStays) {
  FixedMetricsCanvas dc;
  CDC cdc;
  cdc.Attach(dc);
  CString text("abc");
  int position = 3;
  // The loops in Break and Model stop before this position, so the case needs a direct call.
  EXPECT_EQ(report_.ExtractLine(text, position, 80, &cdc), "");
  EXPECT_EQ(position, 3);
  cdc.Detach();
}

// Notes made of words, blanks, line breaks and long runs without a blank.
std::string GeneratedNote(std::mt19937& random) {
  static const char* pieces[] = {"a", "Wm", "il", "tax", "return", " ", "  ", "\r\n", "\n", "\r", "\r\n\r\n"};
  // The upper bound 10 is the last index of the eleven pieces and has to change with them. The
  // second range makes about one piece in 31 a long run.
  std::uniform_int_distribution<int> piece(0, 10), run(0, 30);
  std::string note;
  // The generator is passed by reference, so successive notes differ while a fixed seed repeats
  // the same series.
  const int count = std::uniform_int_distribution<int>(0, 120)(random);
  for (int i = 0; i < count; ++i) {
    if (run(random) == 0)
      note += std::string(static_cast<size_t>(std::uniform_int_distribution<int>(50, 700)(random)), 'W');
    else note += pieces[piece(random)];
  }
  return note;
}

TEST_F(NoteLines, TheSameLinesAsMeasuringAfterEveryCharacterWithRealFonts) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  // The note font at 600 dots per inch, and a small one, so that lines run past the first
  // measuring window.
  for (int height : {-75, -6}) {
    // A negative height asks for the height of the characters rather than of the whole cell.
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    std::strcpy(font.lfFaceName, "Calibri");
    HFONT handle = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(dc, handle);
    // The seed comes from the height, so a failing note can be produced again; converting the
    // negative value to unsigned wraps in a defined way.
    std::mt19937 random(static_cast<unsigned>(height) * 7919u);
    for (int i = 0; i < 200; ++i) {
      const std::string note = GeneratedNote(random);
      // Widths start at 1 to include lines narrower than a single character.
      const int width = std::uniform_int_distribution<int>(1, 3000)(random);
      SCOPED_TRACE("width " + std::to_string(width) + ", note " + note);
      const Broken ours = Break(note, width, dc), model = Model(note, width, dc);
      // Stops at the first difference, with the width and the note in the trace, instead of
      // reporting the remaining notes as well.
      ASSERT_EQ(ours.lines, model.lines);
      ASSERT_EQ(ours.positions, model.positions);
    }
    // The font has to be selected out of the device context before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(handle);
  }
  DeleteDC(dc);
}

TEST_F(NoteLines, TheSameLinesAsMeasuringAfterEveryCharacterWithFixedMetrics) {
  // Advance 1 makes long lines, up to 1199 characters at width 1200; advance 8 allows at most 149
  // there, since 150 would reach the width.
  for (int advance : {1, 8}) {
    zqw::FixedMetrics metrics;
    metrics.advance = advance;
    FixedMetricsCanvas dc(metrics);
    std::mt19937 random(static_cast<unsigned>(advance));
    for (int i = 0; i < 200; ++i) {
      const std::string note = GeneratedNote(random);
      const int width = std::uniform_int_distribution<int>(1, 1200)(random);
      SCOPED_TRACE("width " + std::to_string(width) + ", note " + note);
      const Broken ours = Break(note, width, dc), model = Model(note, width, dc);
      ASSERT_EQ(ours.lines, model.lines);
      ASSERT_EQ(ours.positions, model.positions);
    }
  }
}

}  // namespace
}  // namespace report_test
