// How the host paints a field of each review state: fill and frame colours, blends, the state
// icon, and which states are offered and when the information box shows. Every function is a
// pure lookup in constant tables, so the same arguments always give the same answer and any
// thread may call them.
//
// The table functions take the state and the appearance style (0 to 6; the module's own note
// dialog and report use style 4). States and styles of 6 or more use the tables' last row or
// column; so do negative values, which lie outside the tables and are read as "unknown" too.
#pragma once

#include "host/zqwrev_api.h"
#include "store/FieldReviewState.h"

// The appearance style the module's own dialogs and report ask for.
inline constexpr int kFieldReviewModuleStyle = 4;

// True for every appearance style: the review display is always on.
ZQWREV_API bool FieldReview_GetEnabled(int style);
// The blend (0 to 255) at which the fill colour is laid over the field.
ZQWREV_API unsigned char FieldReview_GetFieldFillBlend(eFieldReviewState state, int style);
// The fill colour, a colour reference 0x00BBGGRR. 0x010101 and 0x000000 are distinct values.
ZQWREV_API unsigned long FieldReview_GetFieldFillColour(eFieldReviewState state, int style);
// The colour of the frame drawn around the field, 0x00BBGGRR.
ZQWREV_API unsigned long FieldReview_GetFieldFrameColour(eFieldReviewState state, int style);
// The blend (0 to 255) of the state icon.
ZQWREV_API unsigned char FieldReview_GetFieldIconBlend(eFieldReviewState state, int style);
// The host bitmap that marks the state (1089 to 1093, 1095 to 1099), 0 for none.
ZQWREV_API int FieldReview_GetFieldStateIcon(eFieldReviewState state, int style);
// Whether the host shows its information box for a field of the state: the host's own answer
// for Norm and NeedsRev, true for every other value.
ZQWREV_API bool FieldReview_GetShowInfoBox(eFieldReviewState state, bool show_for_untagged);
// Whether the reviewer may choose the state: false only for NeedsRev.
ZQWREV_API bool FieldReview_GetStateEnabled(eFieldReviewState state);
