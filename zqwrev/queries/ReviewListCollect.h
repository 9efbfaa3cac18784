// The review list's collecting callback: gathers the records that ListAllTags hands out into
// a growing array of TagInfo_t, each entry owning a copy of its note. The array's capacity is
// one value for the whole module (one review list is built at a time).
//
//   TagInfo_t* rows = nullptr;
//   int count = 0;
//   ReviewList_ResetCapacity();
//   context.ListAllTags(&rows, &count, ReviewList_CollectTag);
//   ...
//   ReviewList_FreeTags(&rows, &count);
#pragma once

#include "host/zqwrev_api.h"
#include "queries/TagInfo.h"

// Records added per growth of the array.
inline constexpr int kReviewListGrowth = 50;

// Appends a copy of record to *array and returns the new count. A record in state "Norm"
// without a note adds nothing. When *count reaches the capacity the array grows by 50 records
// (a null *array is allocated); if that fails the record is dropped. The entry's note is null
// for an absent or empty note, else a new CString owned by the entry. A null *array always
// starts a new array, whatever the capacity says; a count outside the capacity, or a null
// argument, adds nothing. Returns the current count.
int ReviewList_CollectTag(TagInfo_t* record, TagInfo_t** array, int* count);

// The records the current array has room for.
int ReviewList_GetCapacity();
// Forgets the capacity, before a new array is built (the old one must have been freed).
void ReviewList_ResetCapacity();
// Frees every entry's note and the array built by ReviewList_CollectTag; *array becomes null,
// *count and the capacity 0.
void ReviewList_FreeTags(TagInfo_t** array, int* count);
