// The first byte from `at` that is `byte` or the terminator, reading sixteen bytes at a time
// where the processor has vector registers (every x86-64 does), else eight, and never at or
// past `limit`. Almost every text of a document is short, and the loaders search every one
// of them: inline, a block at a time, this costs less than a library call.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zqwflat {

namespace byte_search {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// The high bit of every zero byte of `word`. The lowest flagged byte is exact (only bytes
// above a true zero can be flagged falsely), which is all a search needs.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

#if defined(__SSE2__)
// Moves `at` past every block of sixteen bytes before `limit` that holds none of the bytes
// `first`, `second` (and zero); answers the position of the first such byte in the block
// that holds one, or null when too few bytes are left for a block (`at` then lies where the
// narrower search goes on).
inline char* FindInBlocks(char*& at, const char* limit, unsigned char first, unsigned char second) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i first_pattern = _mm_set1_epi8(static_cast<char>(first));
  const __m128i second_pattern = _mm_set1_epi8(static_cast<char>(second));
  while (limit - at >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i found =
        _mm_or_si128(_mm_cmpeq_epi8(block, zero),
                     _mm_or_si128(_mm_cmpeq_epi8(block, first_pattern), _mm_cmpeq_epi8(block, second_pattern)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return at + std::countr_zero(mask);
    at += 16;
  }
  return nullptr;
}
#endif

}  // namespace byte_search

// The first of two bytes, or the terminator; `limit` when none lies before it.
inline char* FindEitherByteOrTerminator(char* at, const char* limit, unsigned char first, unsigned char second) {
#if defined(__SSE2__)
  if (char* const found = byte_search::FindInBlocks(at, limit, first, second)) return found;
#endif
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

// The same for one byte (inlined, the second compare is the first one again and goes).
inline char* FindByteOrTerminator(char* at, const char* limit, unsigned char byte) {
  return FindEitherByteOrTerminator(at, limit, byte, byte);
}

}  // namespace zqwflat
