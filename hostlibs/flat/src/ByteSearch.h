// The first byte from `at` that is `byte` or the terminator, reading eight bytes at a time
// and never at or past `limit`. Almost every text of a document is short, and the loaders
// search every one of them: inline, a word at a time, this costs less than a library call.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace zqwflat {

namespace byte_search {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// The high bit of every zero byte of `word`. The lowest flagged byte is exact (only bytes
// above a true zero can be flagged falsely), which is all a search needs.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

}  // namespace byte_search

// Answers `limit` when neither lies before it.
inline char* FindByteOrTerminator(char* at, const char* limit, unsigned char byte) {
  if constexpr (std::endian::native == std::endian::little) {
    using namespace byte_search;
    const std::uint64_t pattern = kOnes * byte;
    while (limit - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      const std::uint64_t found = ZeroBytes(word) | ZeroBytes(word ^ pattern);
      if (found != 0) return at + (std::countr_zero(found) >> 3);
      at += 8;
    }
  }
  while (at < limit && *at != '\0' && static_cast<unsigned char>(*at) != byte) ++at;
  return const_cast<char*>(at);
}

// The same for the first of two bytes.
inline char* FindEitherByteOrTerminator(char* at, const char* limit, unsigned char first, unsigned char second) {
  if constexpr (std::endian::native == std::endian::little) {
    using namespace byte_search;
    const std::uint64_t first_pattern = kOnes * first;
    const std::uint64_t second_pattern = kOnes * second;
    while (limit - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      const std::uint64_t found = ZeroBytes(word) | ZeroBytes(word ^ first_pattern) | ZeroBytes(word ^ second_pattern);
      if (found != 0) return at + (std::countr_zero(found) >> 3);
      at += 8;
    }
  }
  while (at < limit && *at != '\0' && static_cast<unsigned char>(*at) != first &&
         static_cast<unsigned char>(*at) != second) {
    ++at;
  }
  return const_cast<char*>(at);
}

}  // namespace zqwflat
