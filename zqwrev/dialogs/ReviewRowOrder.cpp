/*
 * Sorts review rows by where their forms stand in the sort list text. SortReviewRows has
 * FindReviewRowPlace turn each form name into two offsets, then compares rows through
 * ReviewRowBefore. The group offset is compared first, which keeps the forms of one group
 * together.
 */
#include "dialogs/ReviewRowOrder.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

constexpr const char* kAnyForm = "*???";
// "*", a form code of three characters, the group's code of three characters.
constexpr std::size_t kGroupCodeOffset = 4;
constexpr std::size_t kGroupCodeLength = 3;

char upper_ascii_letter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

ReviewRowPlace FindReviewRowPlace(const char* form_name, const char* sort_list) {
  if (sort_list == nullptr) sort_list = "";
  if (form_name == nullptr) form_name = "";
  char search[5] = {'*', 0, 0, 0, 0};
  search[1] = upper_ascii_letter(form_name[0]);
  // The nested tests stop at the terminator of a short name, so nothing behind it is read.
  if (search[1] != '\0') {
    search[2] = form_name[1];
    if (search[2] != '\0') search[3] = form_name[2];
  }

  const char* found = std::strstr(sort_list, search);
  // strstr knows no wildcards: this finds the literal entry with three question marks.
  if (found == nullptr) found = std::strstr(sort_list, kAnyForm);
  ReviewRowPlace place;
  if (found == nullptr) return place;

  place.position = static_cast<std::size_t>(found - sort_list) + 1;
  place.group = place.position;
  // The group code must lie whole inside the list; strnlen stops at its terminator.
  if (strnlen(found, kGroupCodeOffset + kGroupCodeLength) < kGroupCodeOffset + kGroupCodeLength) return place;
  // In "*100100*SCA100" the form SCA is found at offset 7, so its position is 8; its group code
  // 100 leads to "*100" at offset 0, so its group is 1. A group without an entry leaves the form's
  // own position standing.
  char group_search[5] = {'*', found[4], found[5], found[6], 0};
  if (const char* group = std::strstr(sort_list, group_search))
    place.group = static_cast<std::size_t>(group - sort_list) + 1;
  return place;
}

bool ReviewRowBefore(const TagInfo_t& a, const ReviewRowPlace& place_a, const TagInfo_t& b,
                     const ReviewRowPlace& place_b) {
  return std::tie(place_a.group, place_a.position, a.table_instance, a.field_id, a.line) <
         std::tie(place_b.group, place_b.position, b.table_instance, b.field_id, b.line);
}

void SortReviewRows(TagInfo_t* rows, int count, const char* sort_list) {
  if (rows == nullptr || count < 2) return;
  struct Keyed {
    ReviewRowPlace place;
    int row;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) keyed.push_back({FindReviewRowPlace(rows[i].form_name, sort_list), i});
  // Only keys and row numbers move here; the comparison reads rows, which must stay unchanged
  // until the sort is done.
  std::sort(keyed.begin(), keyed.end(), [rows](const Keyed& a, const Keyed& b) {
    return ReviewRowBefore(rows[a.row], a.place, rows[b.row], b.place);
  });
  // The records are plain data; each note pointer moves with its record.
  std::vector<TagInfo_t> sorted;
  sorted.reserve(keyed.size());
  for (const Keyed& k : keyed) sorted.push_back(rows[k.row]);
  std::copy(sorted.begin(), sorted.end(), rows);
}
