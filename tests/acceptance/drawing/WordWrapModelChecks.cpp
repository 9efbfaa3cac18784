// DT_WORDBREAK compared with a plain greedy model on generated texts: words of letters joined
// by single spaces, wrapped into widths from less than one character to wider than the text.
// A line takes the next word while the line with it still fits; a word wider than the box
// gets a line of its own (DT_WORDBREAK) or is cut after its last character that fits
// (DT_EDITCONTROL). The blank at a soft break belongs to neither line.
#include <random>
#include <string>
#include <vector>

#include "Canvas.h"

namespace {

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t space = text.find(' ', start);
    words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return words;
}

std::vector<std::string> model_wrap(const std::string& text, int width, bool edit_control) {
  const auto fits = [&](const std::string& line) { return static_cast<int>(line.size()) * kAdvance <= width; };
  std::vector<std::string> lines;
  std::string line;
  std::vector<std::string> pending = words_of(text);
  for (size_t i = 0; i < pending.size(); ++i) {
    std::string word = pending[i];
    if (!line.empty()) {
      if (fits(line + " " + word)) {
        line += " " + word;
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    if (fits(word) || !edit_control) {
      line = word;
      continue;
    }
    // Cut after the last character that fits, at least one; the rest starts the next line.
    const size_t keep = std::max<size_t>(1, static_cast<size_t>(std::max(0, width) / kAdvance));
    lines.push_back(word.substr(0, keep));
    if (keep < word.size()) pending.insert(pending.begin() + static_cast<long>(i) + 1, word.substr(keep));
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(WordWrapModel, GreedyWrapOnGeneratedTexts) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> word_count(1, 9), word_length(1, 12), width(1, 130);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const int words = word_count(random);
    for (int w = 0; w < words; ++w) {
      if (w) text += ' ';
      const int length = word_length(random);
      for (int c = 0; c < length; ++c) text += static_cast<char>('a' + (random() % 26));
    }
    const int box = width(random);
    for (bool edit_control : {false, true}) {
      const UINT format = DT_WORDBREAK | DT_NOPREFIX | (edit_control ? DT_EDITCONTROL : 0);
      FixedMetricsCanvas dc;
      RECT rect{0, 0, box, 4000};
      const int height = DrawTextA(dc, text.c_str(), -1, &rect, format);
      const auto expected = model_wrap(text, box, edit_control);
      ASSERT_EQ(dc.shown(), expected) << "\"" << text << "\" in " << box << (edit_control ? " (edit control)" : "");
      EXPECT_EQ(height, kLine * static_cast<int>(expected.size()));
      RECT measured{0, 0, box, 0};
      DrawTextA(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
      size_t widest = 0;
      for (const auto& line : expected) widest = std::max(widest, line.size());
      EXPECT_EQ(measured.right, kAdvance * static_cast<int>(widest)) << "\"" << text << "\" in " << box;
      if (edit_control) {
        EXPECT_LE(measured.right, std::max(box, kAdvance)) << "an edit control never overflows";
      }
    }
  }
}

}  // namespace
