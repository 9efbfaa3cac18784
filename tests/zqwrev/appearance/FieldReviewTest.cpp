// The appearance policy: the documented points of each table, the rule that folds unknown
// states and styles onto the last row and column, and the per-style character of the tables.
#include "appearance/FieldReview.h"

#include <gtest/gtest.h>

namespace {

eFieldReviewState S(int value) { return static_cast<eFieldReviewState>(value); }

struct TablePoint {
  const char* table;
  int state;
  int style;
  unsigned long expected;
};

unsigned long Read(const char* table, int state, int style) {
  const std::string name = table;
  if (name == "fill blend") return FieldReview_GetFieldFillBlend(S(state), style);
  if (name == "fill colour") return FieldReview_GetFieldFillColour(S(state), style);
  if (name == "frame colour") return FieldReview_GetFieldFrameColour(S(state), style);
  if (name == "icon blend") return FieldReview_GetFieldIconBlend(S(state), style);
  if (name == "icon") return static_cast<unsigned long>(FieldReview_GetFieldStateIcon(S(state), style));
  ADD_FAILURE() << "unknown table " << table;
  return 0;
}

constexpr const char* kTables[] = {"fill blend", "fill colour", "frame colour", "icon blend", "icon"};

TEST(FieldReviewAppearance, DocumentedEntries) {
  const TablePoint points[] = {
      {"icon", 1, 4, 1096},
      {"icon", 3, 4, 1098},
      {"icon", 0, 4, 0},
      {"icon", 2, 0, 1093},  // style 0 shows the error bitmap for suspect too
      {"icon", 6, 0, 1091},
      {"icon", 6, 1, 0},
      {"fill colour", 2, 0, 0x00A0FF},
      {"fill colour", 2, 5, 0x00FFFF},
      {"fill colour", 0, 3, 0x010101},
      {"fill colour", 6, 3, 0x000000},
      {"fill colour", 9, 3, 0x000000},
      {"fill colour", 1, 2, 0xC0FFFF},
      {"fill colour", 5, 0, 0x00B900},
      {"fill blend", 5, 0, 120},
      {"fill blend", 5, 5, 100},
      {"fill blend", 4, 5, 65},
      {"fill blend", 0, 1, 255},
      {"frame colour", 1, 1, 0x00FFFF},
      {"frame colour", 5, 2, 0xFF0000},
      {"frame colour", 0, 0, 0x010101},
      {"icon blend", 3, 0, 65},
      {"icon blend", 0, 0, 0},
      {"icon blend", 7, 2, 0},
  };
  for (const TablePoint& p : points)
    EXPECT_EQ(Read(p.table, p.state, p.style), p.expected) << p.table << " (" << p.state << ", " << p.style << ")";
}

// States and styles of 6 or more read the last row and column; so do negative values, which
// must never read outside the tables (the sanitizer build would catch an overrun).
TEST(FieldReviewAppearance, UnknownStatesAndStylesUseTheLastRowAndColumn) {
  const int unknown[] = {6, 7, 100, 1 << 30, -1, -7, -(1 << 30), static_cast<int>(0x80000000u)};
  for (const char* table : kTables) {
    for (int state = 0; state <= 6; ++state)
      for (int style : unknown) EXPECT_EQ(Read(table, state, style), Read(table, state, 6)) << table;
    for (int style = 0; style <= 6; ++style)
      for (int state : unknown) EXPECT_EQ(Read(table, state, style), Read(table, 6, style)) << table;
  }
}

// The character of each style, read across all six known states.
TEST(FieldReviewAppearance, EachStyleKeepsItsCharacter) {
  for (int state = 0; state <= 5; ++state) {
    SCOPED_TRACE(state);
    // Styles 3 and 4: no fill and no frame, icons 1095 to 1099 for tagged states.
    for (int style : {3, 4}) {
      EXPECT_EQ(FieldReview_GetFieldFillColour(S(state), style), 0x010101u);
      EXPECT_EQ(FieldReview_GetFieldFrameColour(S(state), style), 0x010101u);
    }
    // Style 1: grey fills, a frame, never an icon.
    EXPECT_EQ(FieldReview_GetFieldStateIcon(S(state), 1), 0);
    EXPECT_NE(FieldReview_GetFieldFrameColour(S(state), 1), 0x010101u);
    // Styles 5 and 6 are the same column.
    for (const char* table : kTables) EXPECT_EQ(Read(table, state, 5), Read(table, state, 6)) << table;
  }
  const int module_icons[] = {0, 1096, 1097, 1098, 1099, 1095};
  const int style2_icons[] = {0, 1091, 1092, 1093, 1089, 1090};
  for (int state = 0; state <= 5; ++state) {
    EXPECT_EQ(FieldReview_GetFieldStateIcon(S(state), kFieldReviewModuleStyle), module_icons[state]);
    EXPECT_EQ(FieldReview_GetFieldStateIcon(S(state), 2), style2_icons[state]);
  }
}

TEST(FieldReviewAppearance, FlagsOfStates) {
  struct Case {
    int state;
    bool host_answer;
    bool show_info_box;
    bool state_enabled;
  };
  const Case cases[] = {
      {0, false, false, true}, {0, true, true, true},   {1, false, false, false},
      {1, true, true, false},  {2, false, true, true},  {5, false, true, true},
      {6, false, true, true},  {-1, false, true, true}, {-1000, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldReview_GetShowInfoBox(S(c.state), c.host_answer), c.show_info_box) << c.state;
    EXPECT_EQ(FieldReview_GetStateEnabled(S(c.state)), c.state_enabled) << c.state;
  }
  for (int style : {0, 6, 7, -1, 1000}) EXPECT_TRUE(FieldReview_GetEnabled(style));
}

}  // namespace
