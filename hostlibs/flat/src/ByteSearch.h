// The first byte from `at` that is `byte` or the terminator, reading eight bytes at a time
// and never at or past `limit`. Almost every text of a document is short, and the loaders
// search every one of them: inline, a word at a time, this costs less than a library call.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace zqwflat {

// Answers `limit` when neither lies before it.
inline char* FindByteOrTerminator(char* at, const char* limit, unsigned char byte) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const std::uint64_t pattern = kOnes * byte;
    while (limit - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      const std::uint64_t matches = word ^ pattern;
      // The lowest flagged byte is exact (only bytes above a true hit can be flagged falsely).
      const std::uint64_t found = ((word - kOnes) & ~word & kHighs) | ((matches - kOnes) & ~matches & kHighs);
      if (found != 0) return at + (std::countr_zero(found) >> 3);
      at += 8;
    }
  }
  while (at < limit && *at != '\0' && static_cast<unsigned char>(*at) != byte) ++at;
  return const_cast<char*>(at);
}

}  // namespace zqwflat
