#include "XmlTextDecoder.h"

#include <cstdint>
#include <cstring>

#include "XmlCharacters.h"

namespace zqwflat {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one reference starting at the '&' at `at`; on success stores the byte and answers
// the reference's length, else 0 (the '&' is then taken literally).
std::size_t ReadReference(const char* at, const char* end, char* byte) {
  // References are short; looking no further than this keeps a text full of '&' linear.
  constexpr std::size_t kLongestReference = 32;
  const std::size_t window = static_cast<std::size_t>(end - at) < kLongestReference ? static_cast<std::size_t>(end - at) : kLongestReference;
  const char* const semicolon = static_cast<const char*>(std::memchr(at, ';', window));
  if (semicolon == nullptr) return 0;
  const std::size_t length = static_cast<std::size_t>(semicolon - at) + 1;
  const char* const body = at + 1;
  const std::size_t body_size = length - 2;
  if (body_size == 0) return 0;
  if (body[0] == '#') {
    const bool hex = body_size > 1 && (body[1] == 'x');
    const char* digit = body + (hex ? 2 : 1);
    if (digit == semicolon) return 0;
    std::uint64_t value = 0;
    for (; digit != semicolon; ++digit) {
      const int d = hex ? HexValue(*digit) : (*digit >= '0' && *digit <= '9' ? *digit - '0' : -1);
      if (d < 0) return 0;
      value = value * (hex ? 16 : 10) + static_cast<unsigned>(d);
      if (value > 0x10FFFF) value = 0x110000;  // saturate: out of range either way
    }
    *byte = ByteOfCodePoint(static_cast<std::uint32_t>(value));
    return length;
  }
  struct Named {
    const char* name;
    std::size_t size;
    char byte;
  };
  static constexpr Named kNamed[] = {{"lt", 2, '<'}, {"gt", 2, '>'}, {"amp", 3, '&'}, {"quot", 4, '"'}, {"apos", 4, '\''}};
  for (const Named& named : kNamed) {
    if (body_size == named.size && std::memcmp(body, named.name, named.size) == 0) {
      *byte = named.byte;
      return length;
    }
  }
  return 0;
}

}  // namespace

char* DecodeCharacterData(const char* raw, std::size_t size, char* out) {
  const char* const end = raw + size;
  while (raw < end) {
    const char* const amp = static_cast<const char*>(std::memchr(raw, '&', static_cast<std::size_t>(end - raw)));
    const char* const stop = amp != nullptr ? amp : end;
    std::memmove(out, raw, static_cast<std::size_t>(stop - raw));
    out += stop - raw;
    raw = stop;
    if (amp == nullptr) break;
    char byte = '&';
    const std::size_t taken = ReadReference(amp, end, &byte);
    *out++ = byte;
    raw += taken != 0 ? taken : 1;
  }
  return out;
}

char* DecodeName(const char* raw, std::size_t size, char* out) {
  if (size == sizeof kEmptyNameForm - 1 && std::memcmp(raw, kEmptyNameForm, size) == 0) return out;
  const char* const end = raw + size;
  while (raw < end) {
    const char* const mark = static_cast<const char*>(std::memchr(raw, '_', static_cast<std::size_t>(end - raw)));
    const char* const stop = mark != nullptr ? mark : end;
    std::memmove(out, raw, static_cast<std::size_t>(stop - raw));
    out += stop - raw;
    raw = stop;
    if (mark == nullptr) break;
    // "_xHHHH_" with a value 1..255 stands for that byte; anything else is a literal '_'.
    if (end - mark >= 7 && mark[1] == 'x' && mark[6] == '_') {
      int value = 0;
      bool digits = true;
      for (int i = 2; i < 6; ++i) {
        const int d = HexValue(mark[i]);
        if (d < 0) digits = false;
        value = value * 16 + d;
      }
      if (digits && value >= 1 && value <= 0xFF) {
        *out++ = static_cast<char>(value);
        raw = mark + 7;
        continue;
      }
    }
    *out++ = '_';
    ++raw;
  }
  return out;
}

}  // namespace zqwflat
