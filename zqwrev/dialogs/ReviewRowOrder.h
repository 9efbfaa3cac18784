// The order of the review list's rows: the host's form order, as the sort list of the forms
// file gives it (dialogs/SortList.h). A row's place is where its form code stands in the sort
// list and where the entry of that form's group stands; rows are ordered by group place, own
// place, table instance, field id and line.
//
// Places are offsets into the sort list, so a form the list does not name (and with no "*???"
// entry to stand for it) sorts before every form it names. Only the first three characters of
// the form name count: forms that share them sort as one.
#pragma once

#include <cstddef>

#include "queries/TagInfo.h"

struct ReviewRowPlace {
  std::size_t group = 0;     // offset of the group's entry + 1, or the row's own position
  std::size_t position = 0;  // offset of the form's entry + 1; 0 when neither it nor "*???" is listed
};

// Where a form stands in `sort_list` (a terminated text; null counts as empty). The form code
// searched is "*", the name's first character in upper case (a to z only), its second and third
// characters; a name shorter than three characters searches that many. An entry cut short by
// the end of the list, with no whole group code after it, takes its own position as group.
ReviewRowPlace FindReviewRowPlace(const char* form_name, const char* sort_list);

// True when row a comes before row b.
bool ReviewRowBefore(const TagInfo_t& a, const ReviewRowPlace& place_a, const TagInfo_t& b,
                     const ReviewRowPlace& place_b);

// Sorts count rows in place by the sort list (not stably: rows equal on every key keep no
// particular order). Each row's place is found once.
void SortReviewRows(TagInfo_t* rows, int count, const char* sort_list);
