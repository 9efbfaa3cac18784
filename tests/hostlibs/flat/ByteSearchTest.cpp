// The loaders' byte searches against a plain byte-by-byte search: for every place of the
// sought bytes and of the terminator, from every start, up to every limit, in a text long
// enough for the block and word steps and the bytes left after them.
#include <gtest/gtest.h>

#include <string>

#include "ByteSearch.h"

namespace {

const char* PlainSearch(const char* at, const char* limit, unsigned char first, unsigned char second) {
  while (at < limit && *at != '\0' && static_cast<unsigned char>(*at) != first &&
         static_cast<unsigned char>(*at) != second) {
    ++at;
  }
  return at;
}

constexpr std::size_t kLength = 53;  // three blocks, a word and some bytes

// A text of plain bytes with `marks` put at their places; bytes from 128 up among them, so
// that a search that took bytes as signed would be seen.
std::string TextWith(std::initializer_list<std::pair<std::size_t, char>> marks) {
  std::string text(kLength, 'a');
  for (std::size_t at = 0; at < kLength; at += 7) text[at] = static_cast<char>(0xE9);
  for (const auto& [at, byte] : marks) text[at] = byte;
  return text;
}

void ExpectBothSearchesAgree(std::string text, const std::string& what) {
  char* const begin = text.data();
  for (std::size_t start = 0; start <= kLength; ++start) {
    for (std::size_t end = start; end <= kLength; ++end) {
      const char* const limit = begin + end;
      EXPECT_EQ(zqwflat::FindByteOrTerminator(begin + start, limit, '<'), PlainSearch(begin + start, limit, '<', '<'))
          << what << " from " << start << " to " << end;
      EXPECT_EQ(zqwflat::FindEitherByteOrTerminator(begin + start, limit, '"', '|'),
                PlainSearch(begin + start, limit, '"', '|'))
          << what << " from " << start << " to " << end;
      EXPECT_EQ(zqwflat::FindByteOrTerminator(begin + start, limit, 0xE9), PlainSearch(begin + start, limit, 0xE9, 0xE9))
          << what << " from " << start << " to " << end;
    }
  }
}

TEST(ByteSearch, FindsTheFirstSoughtByteOrTerminatorWhereverItLiesBeforeTheLimit) {
  ExpectBothSearchesAgree(TextWith({}), "none");
  for (std::size_t at = 0; at < kLength; ++at) {
    ExpectBothSearchesAgree(TextWith({{at, '<'}}), "'<' at " + std::to_string(at));
    ExpectBothSearchesAgree(TextWith({{at, '\0'}}), "zero at " + std::to_string(at));
    ExpectBothSearchesAgree(TextWith({{at, '|'}, {(at * 5 + 3) % kLength, '"'}}), "'|' at " + std::to_string(at));
    ExpectBothSearchesAgree(TextWith({{at, '"'}, {(at * 3 + 1) % kLength, '\0'}}), "'\"' at " + std::to_string(at));
  }
}

}  // namespace
