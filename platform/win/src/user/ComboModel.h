// The entries and selection of a drop-down list, and what its keys do, apart from any window.
// Keys answer the new selection; whether to notify is the caller's (only user changes notify).
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace zqw::user {

class ComboModel {
 public:
  struct Entry {
    std::string text;
    ULONG_PTR data = 0;
  };

  explicit ComboModel(bool sorted = false) : sorted_(sorted) {}

  // CB_ADDSTRING: appended, or at its sorted place; the index.
  int Add(std::string text);
  // CB_INSERTSTRING: at `index` (-1 = the end), never sorted; -1 (CB_ERR) for a bad index.
  int Insert(int index, std::string text);
  // CB_DELETESTRING: the entries left, or -1. The selection follows its entry.
  int Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(entries_.size()); }
  const Entry* At(int index) const;
  Entry* At(int index);

  int Selection() const { return selection_; }
  // CB_SETCURSEL: the index, or -1 for -1 and for a bad index (the selection is then cleared).
  int Select(int index);
  // CB_FINDSTRING (prefix) / CB_FINDSTRINGEXACT: case-insensitive, searching after `start`
  // (-1 = from the top) and round to it again; -1 when nothing matches.
  int Find(int start, const std::string& text, bool exact) const;

  enum class Key { Previous, Next, First, Last, PagePrevious, PageNext };
  // The selection a key moves to (from no selection, any key selects the first entry).
  int AfterKey(Key key, int page) const;
  // The entry a typed character selects: the next one, after the selection, that starts with it.
  int AfterCharacter(char c) const;

 private:
  std::vector<Entry> entries_;
  int selection_ = -1;
  bool sorted_;
};

}  // namespace zqw::user
