// The collecting callback of the review list and the array it grows.
#include "queries/ReviewListCollect.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "afx/CString.h"

namespace {

// The records the array built by ReviewList_CollectTag has room for; only grows.
int g_capacity = 0;

bool IsEmptyNote(const CString* note) { return note == nullptr || note->IsEmpty(); }

}  // namespace

int ReviewList_CollectTag(TagInfo_t* record, TagInfo_t** array, int* count) {
  if (record == nullptr || array == nullptr || count == nullptr) return count != nullptr ? *count : 0;
  // A new array has no room yet, whatever an earlier list left behind.
  if (*array == nullptr) g_capacity = 0;
  if (*count < 0 || *count > g_capacity) return *count;
  if (std::strcmp(record->state_name, "Norm") == 0 && record->note != nullptr && record->note->IsEmpty()) return *count;

  if (*count == g_capacity && g_capacity <= INT_MAX - kReviewListGrowth) {
    const size_t new_capacity = static_cast<size_t>(g_capacity) + kReviewListGrowth;
    if (void* grown = std::realloc(*array, new_capacity * sizeof(TagInfo_t))) {
      *array = static_cast<TagInfo_t*>(grown);
      g_capacity = static_cast<int>(new_capacity);
    }
  }
  if (*count == g_capacity) return *count;

  TagInfo_t& entry = (*array)[*count];
  std::memcpy(&entry, record, sizeof entry);
  entry.note = nullptr;
  if (!IsEmptyNote(record->note)) {
    try {
      entry.note = new CString(*record->note);
    } catch (const std::bad_alloc&) {
      entry.note = nullptr;
    }
  }
  return ++*count;
}

int ReviewList_GetCapacity() { return g_capacity; }

void ReviewList_ResetCapacity() { g_capacity = 0; }

void ReviewList_FreeTags(TagInfo_t** array, int* count) {
  if (array != nullptr && *array != nullptr) {
    const int entries = count != nullptr ? *count : 0;
    for (int i = 0; i < entries; ++i) delete (*array)[i].note;
    std::free(*array);
    *array = nullptr;
  }
  if (count != nullptr) *count = 0;
  g_capacity = 0;
}
