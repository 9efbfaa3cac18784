// Puts one stored value, any bytes at all, through everything a review context does with a
// client's document: read, every lookup and query, an update, a store, a second read, a
// deletion and another store. Shared by the fuzzer and the test that replays its corpus, so
// that whatever the fuzzer once found keeps being run by the ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "afx/CString.h"
#include "host/zqwflat.h"
#include "queries/ReviewListCollect.h"
#include "queries/TagInfo.h"
#include "store/TaxRev.h"

namespace reviewfuzz {

inline constexpr long kFamily = 3;
inline constexpr long kClient = 11;

// Stores the bytes (up to the first zero, as the family store keeps text) as the client's
// review document; the data folder is the one $ZQW_HOME names.
inline bool StoreValue(const std::uint8_t* data, std::size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  int status = 0;
  ZQFHANDLE family = ZQFlat_GetFamHandle(kFamily, 0, 0, &status);
  if (family == nullptr) return false;
  const bool stored = ZQFlat_SetVarValue(family, kClient, "ZQFIELDREVIEW", value.c_str()) == ZQFLAT_OK;
  ZQFlat_ReleaseFamHandle(family, 1, &status);
  return stored;
}

inline int CollectAndFree(cTaxRev& context) {
  TagInfo_t* rows = nullptr;
  int count = 0;
  ReviewList_ResetCapacity();
  const int visited = context.ListAllTags(&rows, &count, ReviewList_CollectTag);
  ReviewList_FreeTags(&rows, &count);
  return visited;
}

inline void ExerciseContext(cTaxRev& context) {
  int counters[6];
  context.CountAllTags(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4], &counters[5]);
  context.GetPlansWithTagsCount(true);
  context.GetPlansWithTagsCount(false);
  bool note = false;
  context.GetPageState(const_cast<char*>("F"), &note);
  context.GetPageState(const_cast<char*>(""), &note);
  CollectAndFree(context);
  eFieldReviewState state = Norm;
  CString text;
  char user[100];
  char date[100];
  context.GetFieldState("F100", 3, 1, 6, 12, 2, &state, &text, user, date);
  context.GetFieldState("F", 0, 0, 0, 1, 0, &state, &text, user, date);
}

// Runs the whole round for one stored value.
inline void ExerciseReviewDocument(const std::uint8_t* data, std::size_t size) {
  if (!StoreValue(data, size)) return;
  for (int plan_bit : {1, 0}) {
    cTaxRev context;
    context.Initialise(kClient, kFamily, plan_bit, 0, 0, const_cast<char*>("fz"), 0);
    if (context.ReadBuffer() != 0) continue;
    ExerciseContext(context);
    context.SetFieldState("F100", 3, 1, 6, 12, 2, Suspect, "fuzz \"note\" | <&>");
    context.SetFieldState("F", 0, 0, 0, 1, 0, Norm, "");
    ExerciseContext(context);
    cTaxRev copy(context);
    ExerciseContext(copy);
    context.WriteBuffer();
    context.ReadBuffer();
    ExerciseContext(context);
    context.DeleteReviewTags(plan_bit == 0);
    context.WriteBuffer();
  }
}

}  // namespace reviewfuzz
