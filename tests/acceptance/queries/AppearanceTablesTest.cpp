// The five appearance tables, every cell, transcribed as data; the folding of states and
// styles of 6 or more onto the last row and column; the three yes/no functions.
#include <climits>

#include "AcceptanceHome.h"

namespace acceptance {
namespace {

// Lets the tests use plain numbers as states, including ones such as 100 that have no row of their
// own.
eFieldReviewState S(int value) { return static_cast<eFieldReviewState>(value); }

// Rows: state 0 to 5, then "6 and above"; columns: style 0 to 6.
constexpr unsigned long kFillBlend[7][7] = {
    {0, 255, 255, 255, 255, 0, 0},
    {65, 255, 255, 255, 255, 65, 65},
    {65, 255, 255, 255, 255, 65, 65},
    {65, 255, 255, 255, 255, 65, 65},
    {65, 255, 255, 255, 255, 65, 65},
    {120, 255, 255, 255, 255, 100, 100},
    {0, 0, 0, 0, 0, 0, 0},
};

// In this table and the frame colours, 0x000000 stands only in the last row. A near-black 0x010101
// in the rows above is therefore a distinct answer, not a rounded black, and must not be tidied to
// 0. Rows 4 and 5 differ in one cell: 0x00FF00 against 0x00B900 at style 0.
constexpr unsigned long kFillColour[7][7] = {
    {0x010101, 0xF2F2F2, 0xFFF2F0, 0x010101, 0x010101, 0x010101, 0x010101},
    {0xFF0000, 0xF2F2F2, 0xC0FFFF, 0x010101, 0x010101, 0xFF0000, 0xFF0000},
    {0x00A0FF, 0xCCCCCC, 0xF7F1FC, 0x010101, 0x010101, 0x00FFFF, 0x00FFFF},
    {0x0000FF, 0xCCCCCC, 0xF7F1FC, 0x010101, 0x010101, 0x0000FF, 0x0000FF},
    {0x00FF00, 0xF2F2F2, 0xF9F2FF, 0x010101, 0x010101, 0x00FF00, 0x00FF00},
    {0x00B900, 0xF2F2F2, 0xF9F2FF, 0x010101, 0x010101, 0x00FF00, 0x00FF00},
    {0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000},
};

// Only styles 1 and 2 carry a colour of their own here. States 0 and 5 share 0xFF0000, and states
// 2 and 3 share 0x0000FF.
constexpr unsigned long kFrameColour[7][7] = {
    {0x010101, 0xFF0000, 0xFF0000, 0x010101, 0x010101, 0x010101, 0x010101},
    {0x010101, 0x00FFFF, 0x00FFFF, 0x010101, 0x010101, 0x010101, 0x010101},
    {0x010101, 0x0000FF, 0x0000FF, 0x010101, 0x010101, 0x010101, 0x010101},
    {0x010101, 0x0000FF, 0x0000FF, 0x010101, 0x010101, 0x010101, 0x010101},
    {0x010101, 0x00FF00, 0x00FF00, 0x010101, 0x010101, 0x010101, 0x010101},
    {0x010101, 0xFF0000, 0xFF0000, 0x010101, 0x010101, 0x010101, 0x010101},
    {0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000},
};

// Equal to the fill blend except for state 5, where styles 0, 5 and 6 give 65 instead of 120, 100
// and 100. The two tables cannot be merged.
constexpr unsigned long kIconBlend[7][7] = {
    {0, 255, 255, 255, 255, 0, 0},
    {65, 255, 255, 255, 255, 65, 65},
    {65, 255, 255, 255, 255, 65, 65},
    {65, 255, 255, 255, 255, 65, 65},
    {65, 255, 255, 255, 255, 65, 65},
    {65, 255, 255, 255, 255, 65, 65},
    {0, 0, 0, 0, 0, 0, 0},
};

// The one table whose last row is not all zero: states of 6 and above give 1091, except at style
// 1, which gives 0 for every state.
constexpr unsigned long kStateIcon[7][7] = {
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1091, 1096, 1096, 1091, 1091},
    {1093, 0, 1092, 1097, 1097, 1092, 1092},
    {1093, 0, 1093, 1098, 1098, 1093, 1093},
    {0, 0, 1089, 1099, 1099, 1089, 1089},
    {0, 0, 1090, 1095, 1095, 1090, 1090},
    {1091, 0, 1091, 1091, 1091, 1091, 1091},
};

// Joins the expected cells to the function that must reproduce them, so that one set of loops
// serves all five functions.
struct Table {
  const char* name;
  // Points to the first row of seven. The number of rows is not part of the type, so the loops
  // have to stop at 7 themselves.
  const unsigned long (*cells)[7];
  // A plain function pointer, so the lambdas below may not capture anything.
  unsigned long (*read)(eFieldReviewState, int);
};

// A table added here is covered by the first three tests at once. A lambda must return exactly
// unsigned long to convert to the pointer type, which is why some of them spell out the return
// type.
const Table kTables[] = {
    {"fill blend", kFillBlend,
     [](eFieldReviewState s, int style) -> unsigned long { return FieldReview_GetFieldFillBlend(s, style); }},
    {"fill colour", kFillColour,
     [](eFieldReviewState s, int style) { return FieldReview_GetFieldFillColour(s, style); }},
    {"frame colour", kFrameColour,
     [](eFieldReviewState s, int style) { return FieldReview_GetFieldFrameColour(s, style); }},
    {"icon blend", kIconBlend,
     [](eFieldReviewState s, int style) -> unsigned long { return FieldReview_GetFieldIconBlend(s, style); }},
    {"state icon", kStateIcon,
     [](eFieldReviewState s, int style) {
       return static_cast<unsigned long>(FieldReview_GetFieldStateIcon(s, style));
     }},
};

// Compares 5 tables of 49 cells, row and column 6 included, with the indices passed on as state
// and style.
TEST(AppearanceTables, EveryCell) {
  for (const Table& table : kTables) {
    for (int state = 0; state < 7; ++state) {
      for (int style = 0; style < 7; ++style) {
        EXPECT_EQ(table.read(S(state), style), table.cells[state][style])
            << table.name << ", state " << state << ", style " << style;
      }
    }
  }
}

TEST(AppearanceTables, StatesAndStylesOfSixOrMoreUseTheLastRowAndColumn) {
  // Starts at 6 itself, the first value that uses the last row, and ends at the largest int, where
  // adding 1 to the value would overflow.
  const int beyond[] = {6, 7, 8, 100, 4096, INT_MAX};
  for (const Table& table : kTables) {
    for (int state = 0; state < 7; ++state) {
      for (int style : beyond)
        EXPECT_EQ(table.read(S(state), style), table.cells[state][6]) << table.name << " " << state << "/" << style;
    }
    // The reverse of the loop above: the state is beyond the table while the style walks all
    // columns. State 100 with style 2 must give cells[6][2], which is 1091 for the state icon.
    for (int state : beyond) {
      for (int style = 0; style < 7; ++style)
        EXPECT_EQ(table.read(S(state), style), table.cells[6][style]) << table.name << " " << state << "/" << style;
      // Both values beyond the table at once meet in the corner cell.
      EXPECT_EQ(table.read(S(state), INT_MAX), table.cells[6][6]);
    }
  }
}

// Negative values lie outside the tables: any answer will do as long as nothing outside the
// tables is read (the sanitizer build watches), and every answer is one of the table's.
TEST(AppearanceTables, NegativeValuesReadNothingOutsideTheTables) {
  for (const Table& table : kTables) {
    // INT_MIN has no positive counterpart in an int, so code that negated it would overflow.
    for (int value : {-1, -6, -7, INT_MIN}) {
      for (int other : {0, 3, 6, 9}) {
        // Three readings for each pair: negative state, negative style, and both negative.
        for (const unsigned long answer :
             {table.read(S(value), other), table.read(S(other), value), table.read(S(value), value)}) {
          // Searches all 49 cells, since no particular cell is required. A match alone does not
          // prove a read inside the table, because a stray read could happen to give 0 or 255.
          bool in_table = false;
          for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) in_table = in_table || table.cells[r][c] == answer;
          EXPECT_TRUE(in_table) << table.name << " " << value << "/" << other << " gave " << answer;
        }
      }
    }
  }
}

TEST(AppearanceTables, TheYesNoFunctions) {
  for (int style : {0, 1, 4, 6, 7, 100, -1, INT_MIN, INT_MAX}) EXPECT_TRUE(FieldReview_GetEnabled(style)) << style;
  // States 0 and 1 hand back what was asked; from state 2 on, and for negative states, the answer
  // is true even when false was asked.
  for (bool asked : {false, true}) {
    EXPECT_EQ(FieldReview_GetShowInfoBox(S(0), asked), asked);
    EXPECT_EQ(FieldReview_GetShowInfoBox(S(1), asked), asked);
    for (int state : {2, 3, 4, 5, 6, 7, 100, -1, INT_MIN})
      EXPECT_TRUE(FieldReview_GetShowInfoBox(S(state), asked)) << state;
  }
  // State 1 is the only one of those tried here that is not enabled.
  EXPECT_FALSE(FieldReview_GetStateEnabled(S(1)));
  for (int state : {0, 2, 3, 4, 5, 6, 7, -1, INT_MAX, INT_MIN})
    EXPECT_TRUE(FieldReview_GetStateEnabled(S(state))) << state;
}

}  // namespace
}  // namespace acceptance
