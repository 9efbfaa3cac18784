// The behaviour of controls and scroll bars apart from any window: synthetic input sequences
// and the state after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user/ButtonBehavior.h"
#include "user/ComboModel.h"
#include "user/ScrollBarLogic.h"

using zqw::user::ButtonBehavior;
using zqw::user::ComboModel;
using zqw::user::ScrollState;

namespace {

// ---- push button ----
enum class In { Down, DownOutside, MoveIn, MoveOut, Up, UpOutside, SpaceDown, SpaceUp, FocusLost, CaptureLost };

// One input and what must hold right after it: clicks is compared with the returned effect's
// clicked, pushed_after with the button's pushed(). A step can change one without the other, so
// both are checked.
struct ButtonStep {
  In input;
  bool pushed_after;
  bool clicks;
};

// The steps run in order on a single button, so each expectation depends on the inputs before it.
// The name is printed with the step's index, counted from 0, when a check fails.
struct ButtonCase {
  const char* name;
  std::vector<ButtonStep> steps;
};

// Turns a table entry into the matching call on the button. For pointer inputs the flag passed on
// says whether the pointer is over the button, so Up and UpOutside are the same call with true and
// false.
ButtonBehavior::Effect feed(ButtonBehavior& b, In in) {
  switch (in) {
    case In::Down: return b.PointerDown(true);
    case In::DownOutside: return b.PointerDown(false);
    case In::MoveIn: return b.PointerMove(true);
    case In::MoveOut: return b.PointerMove(false);
    case In::Up: return b.PointerUp(true);
    case In::UpOutside: return b.PointerUp(false);
    case In::SpaceDown: return b.SpaceDown();
    case In::SpaceUp: return b.SpaceUp();
    case In::FocusLost: return b.FocusLost();
    case In::CaptureLost: return b.CaptureLost();
  }
  // Each enumerator returns inside the switch, so this is reached only by a value outside the
  // enum; it gives an empty effect instead of running off the end of the function.
  return {};
}

TEST(ButtonBehavior, ClicksOnlyWhenReleasedStillPressed) {
  const std::vector<ButtonCase> cases = {
      {"press and release", {{In::Down, true, false}, {In::Up, false, true}}},
      {"release elsewhere cancels",
       {{In::Down, true, false}, {In::MoveOut, false, false}, {In::UpOutside, false, false}}},
      {"back over it before release",
       {{In::Down, true, false}, {In::MoveOut, false, false}, {In::MoveIn, true, false}, {In::Up, false, true}}},
      {"moved off but released on it is not pressed",
       {{In::Down, true, false}, {In::MoveOut, false, false}, {In::Up, false, false}}},
      {"a release without a press", {{In::Up, false, false}}},
      {"space clicks on release", {{In::SpaceDown, true, false}, {In::SpaceUp, false, true}}},
      {"space repeat is one press",
       {{In::SpaceDown, true, false}, {In::SpaceDown, true, false}, {In::SpaceUp, false, true}}},
      {"focus lost cancels the press",
       {{In::Down, true, false}, {In::FocusLost, false, false}, {In::Up, false, false}}},
      {"focus lost cancels space",
       {{In::SpaceDown, true, false}, {In::FocusLost, false, false}, {In::SpaceUp, false, false}}},
      {"capture taken away cancels",
       {{In::Down, true, false}, {In::CaptureLost, false, false}, {In::Up, false, false}}},
      {"press outside does nothing", {{In::DownOutside, false, false}, {In::Up, false, false}}},
  };
  for (const ButtonCase& c : cases) {
    // A fresh button for each case, so a press left unfinished by one case cannot turn into a
    // click in the next.
    ButtonBehavior b;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const ButtonBehavior::Effect e = feed(b, c.steps[i].input);
      EXPECT_EQ(c.steps[i].clicks, e.clicked) << c.name << ", step " << i;
      EXPECT_EQ(c.steps[i].pushed_after, b.pushed()) << c.name << ", step " << i;
    }
  }
}

TEST(ButtonBehavior, CapturesOnPressAndReleasesOnUp) {
  ButtonBehavior b;
  EXPECT_TRUE(b.PointerDown(true).take_capture);
  EXPECT_TRUE(b.tracking());
  // Released outside the button on purpose: no click is due there, but the capture must still be
  // given back and tracking must end.
  EXPECT_TRUE(b.PointerUp(false).release_capture);
  EXPECT_FALSE(b.tracking());
}

// ---- drop-down list model ----
TEST(ComboModel, SortedInsertionAndSelectionFollowsItsEntry) {
  ComboModel sorted(true);
  // Each result is the index where the entry landed. "Apple" goes before "pear" at 0, "zebra" goes
  // last at 2, and "melon" falls between "Apple" and "pear" at 1, leaving Apple, melon, pear,
  // zebra.
  EXPECT_EQ(0, sorted.Add("pear"));
  EXPECT_EQ(0, sorted.Add("Apple"));
  EXPECT_EQ(2, sorted.Add("zebra"));
  EXPECT_EQ(1, sorted.Add("melon"));
  EXPECT_EQ("Apple", sorted.At(0)->text);
  sorted.Select(2);                     // pear
  EXPECT_EQ(1, sorted.Add("avocado"));  // after "Apple", case aside
  EXPECT_EQ(3, sorted.Selection());
  EXPECT_EQ("pear", sorted.At(sorted.Selection())->text);
  // Delete answers with the number of entries left. Removing "Apple" in front of the selected
  // "pear" moves the selection from 3 to 2, so it still names the same entry.
  EXPECT_EQ(4, sorted.Delete(0));
  EXPECT_EQ(2, sorted.Selection());
  EXPECT_EQ(3, sorted.Delete(2));
  EXPECT_EQ(-1, sorted.Selection());  // its entry is gone
  EXPECT_EQ(-1, sorted.Delete(9));

  ComboModel plain;
  plain.Add("b");
  plain.Add("a");
  EXPECT_EQ(1, plain.Insert(1, "c"));
  // An index past the end is refused and adds nothing, which is why the append through -1 just
  // below lands at 3 and not at 4.
  EXPECT_EQ(-1, plain.Insert(7, "x"));
  EXPECT_EQ(3, plain.Insert(-1, "end"));
  EXPECT_EQ("c", plain.At(1)->text);
}

TEST(ComboModel, SelectAndFind) {
  ComboModel m;
  for (const char* t : {"Normal", "Needs review", "Suspect", "Error", "Checked"}) m.Add(t);
  EXPECT_EQ(2, m.Select(2));
  EXPECT_EQ(-1, m.Select(9));
  EXPECT_EQ(-1, m.Selection());  // a bad index clears
  EXPECT_EQ(-1, m.Select(-1));
  // The first argument is the index after which the search begins, so -1 starts at entry 0. The
  // last one asks for a match of the whole text; without it a prefix is enough. Case is ignored
  // both ways, so "err" fails as a whole text but "ERR" finds "Error" as a prefix.
  EXPECT_EQ(3, m.Find(-1, "error", true));
  EXPECT_EQ(-1, m.Find(-1, "err", true));
  EXPECT_EQ(3, m.Find(-1, "ERR", false));
  EXPECT_EQ(1, m.Find(0, "n", false));  // searches after the start
  EXPECT_EQ(0, m.Find(1, "n", false));  // and round again
  ComboModel empty;
  EXPECT_EQ(-1, empty.Find(-1, "", false));
}

TEST(ComboModel, KeysMoveTheSelection) {
  struct Case {
    int from;
    ComboModel::Key key;
    int to;
  };
  using K = ComboModel::Key;
  // The page size passed below is 3: PageNext from 0 gives 3, PagePrevious from 4 gives 1, and
  // PageNext from 3 stops at the last entry, 4. With nothing selected, Next and Previous both give
  // entry 0.
  const Case cases[] = {
      {-1, K::Next, 0}, {-1, K::Previous, 0}, {-1, K::Last, 4},        {0, K::Previous, 0},
      {4, K::Next, 4},  {1, K::Next, 2},      {3, K::Previous, 2},     {2, K::First, 0},
      {2, K::Last, 4},  {0, K::PageNext, 3},  {4, K::PagePrevious, 1}, {3, K::PageNext, 4},
  };
  ComboModel m;
  for (const char* t : {"a", "b", "c", "d", "e"}) m.Add(t);
  for (const Case& c : cases) {
    m.Select(c.from);
    EXPECT_EQ(c.to, m.AfterKey(c.key, 3)) << "from " << c.from << " key " << static_cast<int>(c.key);
  }
  ComboModel empty;
  EXPECT_EQ(-1, empty.AfterKey(K::Next, 3));
}

TEST(ComboModel, TypedCharacterCyclesThroughMatches) {
  ComboModel m;
  for (const char* t : {"Error", "Checked", "Checked twice", "Normal"}) m.Add(t);
  EXPECT_EQ(1, m.AfterCharacter('c'));
  m.Select(1);
  EXPECT_EQ(2, m.AfterCharacter('C'));
  m.Select(2);
  EXPECT_EQ(1, m.AfterCharacter('c'));
  // The answer is 2 although the call before it returned 1: AfterCharacter only reports where the
  // selection would go, and Select has to carry it out.
  EXPECT_EQ(2, m.AfterCharacter('x'));  // no match keeps the selection
}

// ---- scroll bars ----
TEST(ScrollBarLogic, SetScrollInfoClamps) {
  struct Case {
    const char* name;
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int expected_pos;
    UINT expected_page;
  };
  // The page is capped at max - min + 1, and the highest position is max - (page - 1), or max when
  // the page is 0. For 0..49 with a page of 500, the page becomes 50 and the position 49 - 49 = 0.
  // An inverted range falls back to its minimum. The whole int range holds more values than 32
  // bits can count, so it catches arithmetic that overflows; its highest position is 1.
  const Case cases[] = {
      {"last page starts at 90", SIF_ALL, 0, 99, 10, 95, 90, 10},
      {"below the minimum", SIF_ALL, 10, 99, 10, 3, 10, 10},
      {"page larger than the range", SIF_ALL, 0, 49, 500, 20, 0, 50},
      {"no page", SIF_ALL, 0, 99, 0, 120, 99, 0},
      {"page of one", SIF_ALL, 0, 99, 1, 120, 99, 1},
      {"empty range", SIF_ALL, 5, 5, 0, 9, 5, 0},
      {"inverted range", SIF_ALL, 9, 2, 0, 0, 9, 0},
      {"whole int range", SIF_ALL, INT32_MIN, INT32_MAX, 0x7FFFFFFF, INT32_MAX,
       static_cast<int>(INT32_MAX - 0x7FFFFFFE), 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    ScrollState s;
    SCROLLINFO info{sizeof(SCROLLINFO), c.mask, c.min, c.max, c.page, c.pos, 0};
    EXPECT_EQ(c.expected_pos, zqw::user::ApplyScrollInfo(s, info)) << c.name;
    EXPECT_EQ(c.expected_page, s.page) << c.name;
  }
}

TEST(ScrollBarLogic, ChangingOnlyTheRangeMovesThePosition) {
  ScrollState s;
  zqw::user::ApplyScrollInfo(s, SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 90, 0});
  // Only the range is in the mask, so the page of 10 stays and the zeros for page and position are
  // ignored: 49 - 9 = 40. The page of 60 set next is cut to 50, which covers the whole range, so
  // the position drops to 0 and no bar is needed.
  EXPECT_EQ(40, zqw::user::ApplyScrollInfo(s, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, 0, 49, 0, 0, 0}));
  EXPECT_EQ(0, zqw::user::ApplyScrollInfo(s, SCROLLINFO{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 60, 0, 0}));
  EXPECT_FALSE(zqw::user::ScrollBarNeeded(s));
}

TEST(ScrollBarLogic, ThumbGeometryRoundTrips) {
  ScrollState s;
  zqw::user::ApplyScrollInfo(s, SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 999, 100, 0, 0});
  const RECT bar{0, 0, 16, 216};
  for (int pos : {0, 1, 250, 450, 899, 900}) {
    s.pos = pos;
    // The position was written straight into the state, without the clamping ApplyScrollInfo does.
    // The highest valid one here is 999 - 99 = 900, the last value in the list.
    zqw::user::ClampScrollState(s);
    const auto g = zqw::user::LayoutScrollBar(s, bar, true);
    // The thumb lies inside the shaft, and dragging it to where it is gives the position back
    // (within the rounding of one pixel).
    EXPECT_GE(g.thumb.top, g.shaft_start);
    EXPECT_LE(g.thumb.bottom, g.shaft_start + g.shaft_length);
    const int back = zqw::user::ScrollPositionForThumb(s, g, g.thumb.top);
    // The 900 steps share fewer than 216 pixels of thumb travel, so one pixel stands for more than
    // four positions and an exact match cannot be expected.
    EXPECT_NEAR(s.pos, back, 5) << pos;
  }
  // The loop left the position at 900 with the thumb at the far end. Back at 0 the thumb sits at
  // the top, so the point at y 190 lies in the shaft below it and counts as PageDown.
  s.pos = 0;
  auto g = zqw::user::LayoutScrollBar(s, bar, true);
  EXPECT_EQ(zqw::user::ScrollPart::LineUp, zqw::user::HitScrollPart(g, POINT{8, 2}, true));
  EXPECT_EQ(zqw::user::ScrollPart::LineDown, zqw::user::HitScrollPart(g, POINT{8, 214}, true));
  EXPECT_EQ(zqw::user::ScrollPart::Thumb, zqw::user::HitScrollPart(g, POINT{8, g.thumb.top + 1}, true));
  EXPECT_EQ(zqw::user::ScrollPart::PageDown, zqw::user::HitScrollPart(g, POINT{8, 190}, true));
  EXPECT_EQ(900, zqw::user::ScrollPositionForThumb(s, g, 10000));  // dragged past the end
}

}  // namespace
