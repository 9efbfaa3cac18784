#include "XmlTextDecoder.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "ByteSearch.h"
#include "XmlCharacters.h"

namespace zqwflat {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Equal(const char* a, std::size_t size, const char* b) {
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Reads one reference starting at the '&' at `at`; on success stores the byte and answers
// the reference's length, else 0 (the '&' is then taken literally).
std::size_t ReadReference(const char* at, char* byte) {
  // References are short; looking no further than this keeps a text full of '&' linear.
  constexpr std::size_t kLongestReference = 32;
  std::size_t length = 1;
  while (length < kLongestReference && at[length] != ';' && at[length] != '\0') ++length;
  if (at[length] != ';' || length == 1) return 0;
  const char* const body = at + 1;
  const char* const semicolon = at + length;
  const std::size_t body_size = length - 1;
  if (body[0] == '#') {
    const bool hex = body_size > 1 && body[1] == 'x';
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
    return length + 1;
  }
  struct Named {
    const char* name;
    std::size_t size;
    char byte;
  };
  static constexpr Named kNamed[] = {
      {"lt", 2, '<'}, {"gt", 2, '>'}, {"amp", 3, '&'}, {"quot", 4, '"'}, {"apos", 4, '\''}};
  for (const Named& named : kNamed) {
    if (body_size == named.size && Equal(body, named.size, named.name)) {
      *byte = named.byte;
      return length + 1;
    }
  }
  return 0;
}

// Decodes from `in` (at a '&') to the end of its text, which ends before `limit`, writing at
// `out` (never past `in`); answers the end. The bytes between references move down a run at
// a time.
char* DecodeReferencesFrom(char* in, char* out, const char* limit) {
  while (*in == '&') {
    char byte = '&';
    const std::size_t taken = ReadReference(in, &byte);
    *out++ = byte;
    in += taken != 0 ? taken : 1;
    char* const next = FindByteOrTerminator(in, limit, '&');
    const std::size_t run = static_cast<std::size_t>(next - in);
    std::memmove(out, in, run);
    out += run;
    in = next;
    if (in == limit) break;
  }
  return out;
}

// The byte of "_xHHHH_" at `at` (1..255), or 0 when `at` holds no such form.
int EncodedNameByte(const char* at) {
  if (at[0] != '_' || at[1] != 'x') return 0;
  int value = 0;
  for (int i = 2; i < 6; ++i) {
    const int digit = HexValue(at[i]);  // stops at the terminator, which is no digit
    if (digit < 0) return 0;
    value = value * 16 + digit;
  }
  return at[6] == '_' && value <= 0xFF ? value : 0;
}

}  // namespace

void DecodeCharacterDataInPlace(char* text, const char* limit) {
  char* const first_reference = FindByteOrTerminator(text, limit, '&');
  if (first_reference == limit || *first_reference != '&') return;
  *DecodeReferencesFrom(first_reference, first_reference, limit) = '\0';
}

std::size_t DecodeNameInPlace(char* text, const char* limit) {
  if (text[0] == kEmptyNameForm[0] && text[1] == kEmptyNameForm[1] && text[2] == kEmptyNameForm[2] && text[3] == '\0') {
    text[0] = '\0';
    return 0;
  }
  char* scan = FindByteOrTerminator(text, limit, '_');
  while (scan != limit && *scan == '_' && scan[1] != 'x') scan = FindByteOrTerminator(scan + 1, limit, '_');
  if (scan == limit || *scan == '\0') return static_cast<std::size_t>(scan - text);
  const char* in = scan;
  char* out = scan;
  while (*in != '\0') {
    if (const int byte = EncodedNameByte(in)) {
      *out++ = static_cast<char>(byte);
      in += 7;
    } else {
      *out++ = *in++;
    }
  }
  *out = '\0';
  return static_cast<std::size_t>(out - text);
}

void AppendDecodedCharacterData(const char* raw, std::string& out) {
  const std::size_t start = out.size();
  out.append(raw);
  // The appended copy is decoded where it stands, then cut to its decoded length.
  DecodeCharacterDataInPlace(out.data() + start, out.data() + out.size() + 1);
  out.resize(start + std::strlen(out.c_str() + start));
}

}  // namespace zqwflat
