// CString members. Every index is checked: out-of-range positions are clamped or ignored,
// never read or written past the text.
#include "afx/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "afx/resources.h"

namespace {

int clamp_index(int value, int length) { return std::clamp(value, 0, length); }

// The cast matters because std::isspace is undefined for negative values, and a plain char above
// 0x7F may be negative.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

CString::CString(const char* text) : text_(text ? text : "") {}

// Takes at most length bytes and stops earlier at a NUL, so "abc" with length 10 gives three
// characters. A null text or a length of zero or less leaves the string empty.
CString::CString(const char* text, int length) {
  if (text != nullptr && length > 0) text_.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(char ch, int repeat) : text_(static_cast<size_t>(std::max(repeat, 0)), ch) {}

CString& CString::operator=(const char* text) {
  text_ = text ? text : "";
  return *this;
}

CString& CString::operator=(char ch) {
  text_.assign(1, ch);
  return *this;
}

char CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return '\0';
  return text_[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  if (index >= 0 && index < GetLength()) text_[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const char* text) {
  if (text) text_ += text;
  return *this;
}

// Unlike the length constructor, this copies exactly length bytes, embedded NULs included, so the
// caller must supply that many readable bytes.
void CString::Append(const char* text, int length) {
  if (text != nullptr && length > 0) text_.append(text, static_cast<size_t>(length));
}

void CString::FormatV(const char* format, va_list args) {
  if (format == nullptr) {
    text_.clear();
    return;
  }
  // The measuring pass uses up its va_list, so it runs on a copy and args stays usable for the
  // second pass.
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed <= 0) {
    text_.clear();
    return;
  }
  // The extra byte holds the terminator vsnprintf writes: 42 through "%d" needs 2, gets a buffer
  // of 3 and is cut back to 2. Formatting into a separate string lets an argument point into this
  // string's own text.
  std::string result(static_cast<size_t>(needed) + 1, '\0');
  std::vsnprintf(result.data(), result.size(), format, args);
  result.resize(static_cast<size_t>(needed));
  text_ = std::move(result);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Formats into a separate string first, so this text may itself be an argument, and a failed
// format appends nothing.
void CString::AppendFormat(const char* format, ...) {
  CString more;
  va_list args;
  va_start(args, format);
  more.FormatV(format, args);
  va_end(args);
  text_ += more.text_;
}

// The text is cleared before the lookup, so a failed load leaves an empty string, not the old one.
// The buffer limits the result to 4095 characters, and an empty resource string also returns
// FALSE.
BOOL CString::LoadString(UINT id) {
  text_.clear();
  HINSTANCE module = AfxFindStringResourceHandle(id);
  if (module == nullptr) return FALSE;
  char buffer[4096];
  const int length = ::LoadStringA(module, id, buffer, static_cast<int>(sizeof buffer));
  text_.assign(buffer, static_cast<size_t>(length));
  return length > 0;
}

int CString::Compare(const char* other) const { return std::strcmp(text_.c_str(), other ? other : ""); }

int CString::CompareNoCase(const char* other) const {
  // Byte by byte, folding ASCII letters only, as the C locale does; no platform call needed.
  const unsigned char* a = reinterpret_cast<const unsigned char*>(text_.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(other ? other : "");
  for (;; ++a, ++b) {
    const int ca = std::tolower(*a);
    const int cb = std::tolower(*b);
    // Equal characters that are both zero mean both strings ended, giving 0. Otherwise the sign
    // gives the order: "a" against "B" compares 97 with 98 and returns -1.
    if (ca != cb || ca == 0) return ca - cb;
  }
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const size_t at = text_.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  // A start equal to the length is accepted here, unlike in the character search, so an empty sub
  // is found at the end.
  if (sub == nullptr || start < 0 || start > GetLength()) return -1;
  const size_t at = text_.find(sub, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  const size_t at = text_.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : text_)
    if (c == from) {
      c = to;
      ++count;
    }
  return count;
}

int CString::Replace(const char* from, const char* to) {
  // An empty needle would match at every position and the loop would never end.
  if (from == nullptr || *from == '\0') return 0;
  // Copies are taken because from and to may point into text_, which changes during the loop.
  const std::string needle(from);
  const std::string replacement(to ? to : "");
  int count = 0;
  size_t at = 0;
  while ((at = text_.find(needle, at)) != std::string::npos) {
    text_.replace(at, needle.size(), replacement);
    // Skipping the inserted text keeps it from being searched again: "a" to "aa" turns "aba" into
    // "aabaa" with a count of 2.
    at += replacement.size();
    ++count;
  }
  return count;
}

int CString::Remove(char ch) {
  const size_t before = text_.size();
  text_.erase(std::remove(text_.begin(), text_.end(), ch), text_.end());
  return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, const char* text) {
  if (text) text_.insert(static_cast<size_t>(clamp_index(index, GetLength())), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0)
    text_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

CString CString::Left(int count) const {
  return CString(text_.substr(0, static_cast<size_t>(clamp_index(count, GetLength()))));
}

CString CString::Right(int count) const {
  const int n = clamp_index(count, GetLength());
  return CString(text_.substr(static_cast<size_t>(GetLength() - n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const int start = clamp_index(first, GetLength());
  // The count is limited to what follows start: Mid(4, 10) on "abcdef" gives start 4 and n 2, so
  // "ef".
  const int n = clamp_index(count, GetLength() - start);
  return CString(text_.substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

CString& CString::MakeUpper() {
  for (char& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < text_.size() && is_space(text_[i])) ++i;
  text_.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  while (!text_.empty() && is_space(text_.back())) text_.pop_back();
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

// Grows the text with NULs but never shrinks it. The length stays at the padded size until
// ReleaseBuffer is called, and the pointer holds only until the text is next resized.
char* CString::GetBuffer(int min_length) {
  if (min_length > GetLength()) text_.resize(static_cast<size_t>(min_length), '\0');
  return text_.data();
}

char* CString::GetBufferSetLength(int length) {
  text_.resize(static_cast<size_t>(std::max(length, 0)), '\0');
  return text_.data();
}

// A negative length cuts the text at its first NUL: after GetBuffer(260) on an empty string and
// writing "abc", the length becomes 3. A given length can only shorten the text.
void CString::ReleaseBuffer(int new_length) {
  if (new_length < 0) text_.resize(strnlen(text_.c_str(), text_.size()));
  else text_.resize(static_cast<size_t>(std::min(new_length, GetLength())));
}
