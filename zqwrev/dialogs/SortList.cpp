/*
 * Holds one sort list for the whole module, read from a record of the forms file. Loading or
 * releasing frees the held text, so a pointer from HeldSortList must not be used after either.
 */
#include "dialogs/SortList.h"

#include <cstdio>
#include <memory>
#include <new>

#include "dialogs/TaxForms.h"
#include "host/zqwUtil.h"

namespace {

std::unique_ptr<char[]>& held_sort_list() {
  static std::unique_ptr<char[]> list;
  return list;
}

}  // namespace

const char* HeldSortList() { return held_sort_list().get(); }

void ReleaseSortList() { held_sort_list().reset(); }

bool LoadSortList(CTaxForms* forms) {
  if (forms == nullptr) return false;
  // Dropped before the read, so after a failed one HeldSortList returns null, not the earlier
  // list.
  ReleaseSortList();

  char key[8];
  std::snprintf(key, sizeof key, "TZ%.1dO", 0);
  const unsigned size = forms->GetRecordSize(key);
  std::unique_ptr<char[]> list;
  if (size > 0) list.reset(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
  unsigned capacity = size;
  if (!list || forms->ReadRecord(key, list.get(), capacity) != size) {
    LogError("Could not read sort list", 0);
    return false;
  }
  // The record need not hold a zero: the list ends at its last byte at the latest.
  list[size] = '\0';
  held_sort_list() = std::move(list);
  return true;
}
