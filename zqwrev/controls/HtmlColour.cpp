// The colour value of a font tag. Only hexadecimal values are read, by a rule that never
// fails: the markup comes from stored notes and names and must draw whatever it holds.
#include "controls/HtmlColour.h"

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

COLORREF ParseHtmlColour(const char* text, int length) {
  if (text == nullptr) return RGB(0, 0, 0);
  // Quote, '#' and six digits: nothing beyond the first eight characters is ever needed, and
  // nothing past the length or a NUL is read.
  constexpr int kMostCharactersRead = 8;
  const int limit = (length < 0 || length > kMostCharactersRead) ? kMostCharactersRead : length;
  int available = 0;
  while (available < limit && text[available] != '\0') ++available;

  int at = 0;
  if (at < available && (text[at] == '\'' || text[at] == '"')) ++at;
  if (at < available && text[at] == '#') ++at;
  int digits[6];
  for (int& digit : digits) {
    digit = at < available ? HexDigitValue(text[at]) : 0;
    ++at;
  }
  return RGB(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}
