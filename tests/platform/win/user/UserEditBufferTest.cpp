// The edit control's text model: typing, deleting, line breaks, the limit, caret motions and
// wrapping, on a fixed width per character (every character 5 pixels).
#include <gtest/gtest.h>

#include "user/EditBuffer.h"

using zqw::user::EditBuffer;
using Motion = EditBuffer::Motion;

namespace {

int five(unsigned char) { return 5; }

EditBuffer multiline(const char* text, int width = 0) {
  EditBuffer b(true);
  b.SetText(text);
  b.Reflow(width, five);
  return b;
}

TEST(EditBuffer, TypingReplacesTheSelection) {
  EditBuffer b = multiline("hello world");
  b.Select(6, 11);
  EXPECT_TRUE(b.Type('W').changed);
  EXPECT_EQ("hello W", b.Text());
  EXPECT_EQ(7u, b.Caret());
  EXPECT_FALSE(b.HasSelection());
}

TEST(EditBuffer, SelectFollowsTheSetSelRules) {
  EditBuffer b = multiline("abcdef");
  b.Select(0, -1);
  EXPECT_EQ(0u, b.SelectionStart());
  EXPECT_EQ(6u, b.SelectionEnd());
  b.Select(5, 2);  // either order
  EXPECT_EQ(2u, b.SelectionStart());
  EXPECT_EQ(5u, b.SelectionEnd());
  EXPECT_EQ(2u, b.Caret());
  b.Select(-1, 0);  // removes the selection, the caret stays
  EXPECT_FALSE(b.HasSelection());
  EXPECT_EQ(2u, b.Caret());
  b.Select(40, 50);
  EXPECT_EQ(6u, b.Caret());
}

TEST(EditBuffer, LineBreaksAreOneCharacterToDeleteAndNeverSplit) {
  EditBuffer b = multiline("ab");
  b.Select(1, 1);
  EXPECT_TRUE(b.NewLine().changed);
  EXPECT_EQ("a\r\nb", b.Text());
  EXPECT_EQ(3u, b.Caret());
  EXPECT_TRUE(b.Backspace().changed);
  EXPECT_EQ("ab", b.Text());
  b.SetText("a\r\nb");
  b.Select(1, 1);
  EXPECT_TRUE(b.Delete().changed);
  EXPECT_EQ("ab", b.Text());
  b.SetText("a\r\nb");
  b.Select(2, 2);  // between CR and LF: moved off it
  EXPECT_EQ(1u, b.Caret());
  b.Move(Motion::Right, false);
  EXPECT_EQ(3u, b.Caret());
  b.Move(Motion::Left, false);
  EXPECT_EQ(1u, b.Caret());
}

TEST(EditBuffer, SingleLineHasNoLineBreaks) {
  EditBuffer b(false);
  b.SetText("one");
  b.Select(3, 3);
  EXPECT_FALSE(b.NewLine().changed);
  EXPECT_EQ("one", b.Text());
}

TEST(EditBuffer, TheLimitStopsTheUserNotTheProgram) {
  EditBuffer b(true);
  b.SetLimit(5);
  b.SetText("longer than five");  // the program's text is kept whole
  EXPECT_EQ("longer than five", b.Text());
  b.SetText("abc");
  b.Select(3, 3);
  EXPECT_TRUE(b.Type('d').changed);
  EXPECT_FALSE(b.Type('e').hit_limit);
  const EditBuffer::Change refused = b.Type('f');
  EXPECT_FALSE(refused.changed);
  EXPECT_TRUE(refused.hit_limit);
  EXPECT_EQ("abcde", b.Text());
  // A line break needs two characters of room.
  b.SetText("abcd");
  b.Select(4, 4);
  EXPECT_TRUE(b.NewLine().hit_limit);
  EXPECT_EQ("abcd", b.Text());
  // A pasted text is cut at the limit, never inside a line break.
  b.SetText("abc");
  b.Select(3, 3);
  const EditBuffer::Change cut = b.Replace("d\r\nx");
  EXPECT_TRUE(cut.hit_limit);
  EXPECT_EQ("abcd", b.Text());
  // Replacing a selection frees its room.
  b.SetText("abcde");
  b.Select(0, 5);
  EXPECT_TRUE(b.Replace("vwxyz").changed);
  EXPECT_EQ("vwxyz", b.Text());
}

TEST(EditBuffer, BackspaceAndDeleteAtTheEnds) {
  EditBuffer b = multiline("x");
  b.Select(0, 0);
  EXPECT_FALSE(b.Backspace().changed);
  b.Select(1, 1);
  EXPECT_FALSE(b.Delete().changed);
  EXPECT_TRUE(b.Backspace().changed);
  EXPECT_EQ("", b.Text());
}

TEST(EditBuffer, WrapsAfterTheLastBlankThatFits) {
  // 40 pixels: 8 characters of 5.
  EditBuffer b = multiline("one two three fourteen\r\nend", 40);
  const auto& lines = b.Lines();
  ASSERT_EQ(4u, lines.size());
  auto line = [&](size_t i) { return b.Text().substr(lines[i].start, lines[i].length); };
  EXPECT_EQ("one two ", line(0));
  EXPECT_EQ("three ", line(1));
  EXPECT_EQ("fourteen", line(2));  // exactly 40 pixels: no empty line before the break
  EXPECT_EQ("end", line(3));
}

TEST(EditBuffer, OneLongWordBreaksInside) {
  EditBuffer b = multiline("abcdefghijkl", 20);
  const auto& lines = b.Lines();
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(4u, lines[0].length);
  EXPECT_EQ(4u, lines[1].start);
}

TEST(EditBuffer, AFinalLineBreakMakesAnEmptyLine) {
  EditBuffer b = multiline("a\r\n");
  ASSERT_EQ(2u, b.Lines().size());
  EXPECT_EQ(3u, b.Lines()[1].start);
  EXPECT_EQ(1u, multiline("").Lines().size());
}

TEST(EditBuffer, UpAndDownKeepTheColumn) {
  EditBuffer b = multiline("abcdef\r\nxy\r\n123456");
  b.Select(5, 5);  // after "abcde"
  b.Move(Motion::Down, false);
  EXPECT_EQ(10u, b.Caret());  // the end of "xy"
  b.Move(Motion::Down, false);
  EXPECT_EQ(17u, b.Caret());  // column 5 again on the third line
  b.Move(Motion::Up, false);
  b.Move(Motion::Up, false);
  EXPECT_EQ(5u, b.Caret());
  b.Move(Motion::Up, false);  // nothing above: the first line's column
  EXPECT_EQ(5u, b.Caret());
}

TEST(EditBuffer, MotionsAndExtending) {
  EditBuffer b = multiline("one two\r\nthree");
  b.Select(0, 0);
  b.Move(Motion::WordRight, false);
  EXPECT_EQ(4u, b.Caret());
  b.Move(Motion::LineEnd, true);
  EXPECT_EQ(4u, b.SelectionStart());
  EXPECT_EQ(7u, b.SelectionEnd());
  b.Move(Motion::Left, false);  // collapses to the selection's left side
  EXPECT_EQ(4u, b.Caret());
  EXPECT_FALSE(b.HasSelection());
  b.Move(Motion::TextEnd, true);
  EXPECT_EQ(14u, b.SelectionEnd());
  b.Move(Motion::TextStart, false);
  EXPECT_EQ(0u, b.Caret());
  b.Select(12, 12);
  b.Move(Motion::LineStart, false);
  EXPECT_EQ(9u, b.Caret());
  b.Move(Motion::WordLeft, false);
  EXPECT_EQ(4u, b.Caret());
}

TEST(EditBuffer, HitTestingPicksTheNearestPosition) {
  EditBuffer b = multiline("abcd");
  EXPECT_EQ(0u, b.IndexAt(0, 2));
  EXPECT_EQ(1u, b.IndexAt(0, 3));
  EXPECT_EQ(4u, b.IndexAt(0, 400));
  EXPECT_EQ(0u, b.IndexAt(0, -10));
  EXPECT_EQ(15, b.XOf(3));
}

}  // namespace
