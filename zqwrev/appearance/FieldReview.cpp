// The appearance tables: one row per state (0 Norm ... 5 CheckedX2, then one row for every
// other state value) and one column per appearance style (0 to 5, then one column for every
// other style). Kept as constant data so that the whole policy can be read off this file.
#include "appearance/FieldReview.h"

#include <array>

namespace {

constexpr int kTableSize = 7;
constexpr int kOtherIndex = kTableSize - 1;

template <typename Value>
using AppearanceTable = std::array<std::array<Value, kTableSize>, kTableSize>;

// The one lookup rule of every table: values 0 to 5 select their own row or column, every
// other value (6 or more, or negative) the last one. Nothing outside the table is ever read.
constexpr int TableIndex(int value) { return (value >= 0 && value < kOtherIndex) ? value : kOtherIndex; }

template <typename Value>
constexpr Value Lookup(const AppearanceTable<Value>& table, eFieldReviewState state, int style) {
  return table[TableIndex(static_cast<int>(state))][TableIndex(style)];
}

// Colour references, 0x00BBGGRR.
constexpr unsigned long kBlack = 0x000000;     // only for unknown states
constexpr unsigned long kNoColour = 0x010101;  // near-black: the host's "nothing to paint"
constexpr unsigned long kRed = 0x0000FF;
constexpr unsigned long kOrange = 0x00A0FF;
constexpr unsigned long kYellow = 0x00FFFF;
constexpr unsigned long kGreen = 0x00FF00;
constexpr unsigned long kDarkerGreen = 0x00B900;
constexpr unsigned long kBlue = 0xFF0000;
constexpr unsigned long kPaleYellow = 0xC0FFFF;
constexpr unsigned long kPaleBlue = 0xFFF2F0;
constexpr unsigned long kPalePink = 0xF7F1FC;
constexpr unsigned long kPaleRose = 0xF9F2FF;
constexpr unsigned long kLightGrey = 0xF2F2F2;
constexpr unsigned long kGrey = 0xCCCCCC;

// Table 1: fill blend.
constexpr AppearanceTable<unsigned char> kFillBlend = {{
    //   0    1    2    3    4    5    6   (style)
    {{0, 255, 255, 255, 255, 0, 0}},        // Norm
    {{65, 255, 255, 255, 255, 65, 65}},     // NeedsRev
    {{65, 255, 255, 255, 255, 65, 65}},     // Suspect
    {{65, 255, 255, 255, 255, 65, 65}},     // Err
    {{65, 255, 255, 255, 255, 65, 65}},     // Checked
    {{120, 255, 255, 255, 255, 100, 100}},  // CheckedX2
    {{0, 0, 0, 0, 0, 0, 0}},                // any other state
}};

// Table 2: fill colour.
constexpr AppearanceTable<unsigned long> kFillColour = {{
    {{kNoColour, kLightGrey, kPaleBlue, kNoColour, kNoColour, kNoColour, kNoColour}},  // Norm
    {{kBlue, kLightGrey, kPaleYellow, kNoColour, kNoColour, kBlue, kBlue}},            // NeedsRev
    {{kOrange, kGrey, kPalePink, kNoColour, kNoColour, kYellow, kYellow}},             // Suspect
    {{kRed, kGrey, kPalePink, kNoColour, kNoColour, kRed, kRed}},                      // Err
    {{kGreen, kLightGrey, kPaleRose, kNoColour, kNoColour, kGreen, kGreen}},           // Checked
    {{kDarkerGreen, kLightGrey, kPaleRose, kNoColour, kNoColour, kGreen, kGreen}},     // CheckedX2
    {{kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},                        // other
}};

// Table 3: frame colour.
constexpr AppearanceTable<unsigned long> kFrameColour = {{
    {{kNoColour, kBlue, kBlue, kNoColour, kNoColour, kNoColour, kNoColour}},      // Norm
    {{kNoColour, kYellow, kYellow, kNoColour, kNoColour, kNoColour, kNoColour}},  // NeedsRev
    {{kNoColour, kRed, kRed, kNoColour, kNoColour, kNoColour, kNoColour}},        // Suspect
    {{kNoColour, kRed, kRed, kNoColour, kNoColour, kNoColour, kNoColour}},        // Err
    {{kNoColour, kGreen, kGreen, kNoColour, kNoColour, kNoColour, kNoColour}},    // Checked
    {{kNoColour, kBlue, kBlue, kNoColour, kNoColour, kNoColour, kNoColour}},      // CheckedX2
    {{kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},                   // other
}};

// Table 4: icon blend.
constexpr AppearanceTable<unsigned char> kIconBlend = {{
    {{0, 255, 255, 255, 255, 0, 0}},     // Norm
    {{65, 255, 255, 255, 255, 65, 65}},  // NeedsRev
    {{65, 255, 255, 255, 255, 65, 65}},  // Suspect
    {{65, 255, 255, 255, 255, 65, 65}},  // Err
    {{65, 255, 255, 255, 255, 65, 65}},  // Checked
    {{65, 255, 255, 255, 255, 65, 65}},  // CheckedX2
    {{0, 0, 0, 0, 0, 0, 0}},             // any other state
}};

// Table 5: state icon, host bitmap numbers (0: none).
constexpr AppearanceTable<int> kStateIcon = {{
    {{0, 0, 0, 0, 0, 0, 0}},                    // Norm
    {{0, 0, 1091, 1096, 1096, 1091, 1091}},     // NeedsRev
    {{1093, 0, 1092, 1097, 1097, 1092, 1092}},  // Suspect
    {{1093, 0, 1093, 1098, 1098, 1093, 1093}},  // Err
    {{0, 0, 1089, 1099, 1099, 1089, 1089}},     // Checked
    {{0, 0, 1090, 1095, 1095, 1090, 1090}},     // CheckedX2
    {{1091, 0, 1091, 1091, 1091, 1091, 1091}},  // any other state
}};

}  // namespace

bool FieldReview_GetEnabled(int) { return true; }

unsigned char FieldReview_GetFieldFillBlend(eFieldReviewState state, int style) {
  return Lookup(kFillBlend, state, style);
}

unsigned long FieldReview_GetFieldFillColour(eFieldReviewState state, int style) {
  return Lookup(kFillColour, state, style);
}

unsigned long FieldReview_GetFieldFrameColour(eFieldReviewState state, int style) {
  return Lookup(kFrameColour, state, style);
}

unsigned char FieldReview_GetFieldIconBlend(eFieldReviewState state, int style) {
  return Lookup(kIconBlend, state, style);
}

int FieldReview_GetFieldStateIcon(eFieldReviewState state, int style) { return Lookup(kStateIcon, state, style); }

bool FieldReview_GetShowInfoBox(eFieldReviewState state, bool show_for_untagged) {
  return (state == Norm || state == NeedsRev) ? show_for_untagged : true;
}

bool FieldReview_GetStateEnabled(eFieldReviewState state) { return state != NeedsRev; }
