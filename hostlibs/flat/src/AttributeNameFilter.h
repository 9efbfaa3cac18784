// Tells which attributes of an element repeat a name given before in it: a name given twice
// makes no well-formed element, and the first one is the one a load keeps. Elements carry a
// handful of attributes, so a bit per pair of leading bytes rules out nearly every name
// without a comparison; only an element of many attributes fills a hash set of their names,
// which keeps a hostile element of thousands of repeated names linear.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "NodeStorage.h"

namespace zqwflat {

class AttributeNameFilter {
 public:
  // Forgets the names of the element before.
  void StartElement() {
    seen_starts_ = 0;
    if (!names_.empty()) names_.clear();
  }

  // Whether `name` is the name of one of the first `kept` attributes of `attributes`, all of
  // which were asked about here since StartElement; a name answered false is taken as kept.
  bool IsRepeat(const AttributeList& attributes, unsigned kept, const char* name) {
    const unsigned char first = static_cast<unsigned char>(name[0]);
    const unsigned char second = first != 0 ? static_cast<unsigned char>(name[1]) : 0;
    const std::uint64_t start_bit = std::uint64_t{1} << ((first * 7u + second) & 63u);
    // Past the linear limit every name goes to the hash set, so that it holds them all.
    const bool may_repeat = (seen_starts_ & start_bit) != 0 || kept >= kLinearLimit;
    seen_starts_ |= start_bit;
    if (!may_repeat) return false;
    if (kept < kLinearLimit) {
      for (unsigned i = 0; i < kept; ++i) {
        if (SameText(attributes[i].name.c_str(), name)) return true;
      }
      return false;
    }
    if (names_.empty()) {
      for (unsigned i = 0; i < kept; ++i) names_.emplace(attributes[i].name.c_str());
    }
    return !names_.emplace(name).second;
  }

 private:
  static constexpr unsigned kLinearLimit = 16;

  static bool SameText(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
      ++a;
      ++b;
    }
    return *a == *b;
  }

  std::uint64_t seen_starts_ = 0;
  std::unordered_set<std::string_view> names_;
};

}  // namespace zqwflat
