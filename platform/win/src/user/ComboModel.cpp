/*
 * Keeps a list of text entries and one selected index, where -1 means no selection. Calls that add
 * or remove entries shift that index so it stays on the same entry, while AfterKey and
 * AfterCharacter just compute an index and leave it to the caller to store it with Select. Text
 * comparisons ignore case.
 */
#include "user/ComboModel.h"

#include <strings.h>
#include <algorithm>
#include <cctype>

namespace zqw::user {

namespace {

bool starts_with_no_case(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

}  // namespace

int ComboModel::Add(std::string text) {
  if (!sorted_) {
    entries_.push_back(Entry{std::move(text), 0});
    return Count() - 1;
  }
  // upper_bound lands after entries that compare equal, so duplicates keep the order in which they
  // were added.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), text, [](const std::string& value, const Entry& e) {
    return strcasecmp(value.c_str(), e.text.c_str()) < 0;
  });
  const int index = static_cast<int>(at - entries_.begin());
  entries_.insert(at, Entry{std::move(text), 0});
  // With entry 2 selected, an insert at 0, 1 or 2 moves the selection to 3. A selection of -1
  // stays, since index is at least 0 here.
  if (selection_ >= index) ++selection_;
  return index;
}

int ComboModel::Insert(int index, std::string text) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  entries_.insert(entries_.begin() + index, Entry{std::move(text), 0});
  if (selection_ >= index) ++selection_;
  return index;
}

int ComboModel::Delete(int index) {
  if (index < 0 || index >= Count()) return -1;
  entries_.erase(entries_.begin() + index);
  if (selection_ == index) selection_ = -1;
  else if (selection_ > index) --selection_;
  return Count();
}

void ComboModel::Clear() {
  entries_.clear();
  selection_ = -1;
}

// The pointer goes stale once entries are added or removed, because the vector may move its
// elements.
const ComboModel::Entry* ComboModel::At(int index) const {
  return index >= 0 && index < Count() ? &entries_[static_cast<size_t>(index)] : nullptr;
}

ComboModel::Entry* ComboModel::At(int index) {
  return index >= 0 && index < Count() ? &entries_[static_cast<size_t>(index)] : nullptr;
}

int ComboModel::Select(int index) {
  if (index < 0 || index >= Count()) {
    selection_ = -1;
    return -1;
  }
  selection_ = index;
  return index;
}

int ComboModel::Find(int start, const std::string& text, bool exact) const {
  const int n = Count();
  if (n == 0) return -1;
  // The start entry is tried last: with 5 entries and start 3 the order is 4, 0, 1, 2, 3.
  const int first = (start < 0 || start >= n) ? 0 : start + 1;
  for (int step = 0; step < n; ++step) {
    const int i = (first + step) % n;
    const std::string& entry = entries_[static_cast<size_t>(i)].text;
    if (exact ? strcasecmp(entry.c_str(), text.c_str()) == 0 : starts_with_no_case(entry, text)) return i;
  }
  return -1;
}

int ComboModel::AfterKey(Key key, int page) const {
  const int n = Count();
  if (n == 0) return -1;
  // With nothing selected, Last goes to the last entry and the other keys go to the first.
  if (selection_ < 0) return key == Key::Last ? n - 1 : 0;
  page = std::max(1, page);
  switch (key) {
    case Key::Previous: return std::max(0, selection_ - 1);
    case Key::Next: return std::min(n - 1, selection_ + 1);
    case Key::First: return 0;
    case Key::Last: return n - 1;
    case Key::PagePrevious: return std::max(0, selection_ - page);
    case Key::PageNext: return std::min(n - 1, selection_ + page);
  }
  return selection_;
}

int ComboModel::AfterCharacter(char c) const {
  const int found = Find(selection_, std::string(1, c), false);
  return found < 0 ? selection_ : found;
}

}  // namespace zqw::user
