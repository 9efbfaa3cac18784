// The template reader. Every read is checked against the bound, so a damaged template in a
// resource gives a clear error instead of reading past its end.
#include "user/DialogTemplate.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "zqwtext/Cp1252.h"

namespace zqw::user {

namespace {

constexpr size_t kLongestText = 4096;  // characters; longer fields mean a damaged template

// The first failure sticks: later reads return zeros and leave the position alone, so a caller can
// read a run of fields and test ok() once. at_ never exceeds size_, which keeps size_ - at_ from
// wrapping.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  size_t offset() const { return at_; }
  const std::string& error() const { return error_; }

  // The bytes are copied rather than read through a pointer, so a field needs no alignment in
  // memory.
  WORD word() {
    WORD w = 0;
    read(&w, sizeof(w));
    return w;
  }
  DWORD dword() {
    DWORD d = 0;
    read(&d, sizeof(d));
    return d;
  }
  BYTE byte() {
    BYTE b = 0;
    read(&b, sizeof(b));
    return b;
  }
  short signed_word() { return static_cast<short>(word()); }

  std::string text() {
    std::vector<WORD> chars;
    for (;;) {
      const WORD c = word();
      // Must come before the zero test: a failed read returns 0 and would pass for the terminator
      // of a complete text.
      if (!ok_) return {};
      if (c == 0) break;
      chars.push_back(c);
      // With a bound of SIZE_MAX the bound check cannot stop a text that has no terminator; this
      // limit does, at the 4097th character.
      if (chars.size() > kLongestText) return fail("a text of the template has no end"), std::string();
    }
    return Utf16ToAnsi(chars.data(), chars.size());
  }

  NameOrOrdinal name_or_ordinal() {
    NameOrOrdinal result;
    const WORD first = word();
    if (!ok_ || first == 0) return result;
    if (first == 0xFFFF) {
      result.ordinal = word();
      return result;
    }
    // The word just read was the first character of a name, so it is handed back for text() to
    // read again.
    at_ -= sizeof(WORD);
    result.name = text();
    return result;
  }

  void skip(size_t bytes) {
    if (bytes > size_ - at_) {
      fail("the template ends inside an item's creation data");
      return;
    }
    at_ += bytes;
  }
  std::vector<BYTE> bytes(size_t count) {
    // The result has `count` bytes even when the read fails (they stay zero), so ok() must be
    // tested before it is used.
    std::vector<BYTE> out(count);
    if (count) read(out.data(), count);
    return out;
  }
  void align_dword() {
    // Counted from the start of the template, not from the memory address: at offset 18 two bytes
    // are skipped, to 20.
    const size_t misalignment = at_ % 4;
    if (misalignment) skip(4 - misalignment);
  }

  void fail(const char* why) {
    // Only the first reason is kept; those that follow would merely be its consequences.
    if (ok_) error_ = why;
    ok_ = false;
  }

 private:
  void read(void* out, size_t n) {
    if (!ok_) return;
    // Compared with what is left, because at_ + n could overflow when the bound is SIZE_MAX.
    if (n > size_ - at_) {
      fail("the template is truncated");
      return;
    }
    std::memcpy(out, data_ + at_, n);
    at_ += n;
  }

  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
  std::string error_;
};

// Resource texts are compiled for the code page: a character it lacks becomes '?', as a
// resource compiler's best fit leaves it.
char ansi_of(WORD c) {
  const std::optional<unsigned char> byte = zqw::text::UnicodeToCp1252(c);
  return byte ? static_cast<char>(*byte) : '?';
}

}  // namespace

std::string Utf16ToAnsi(const WORD* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const WORD c = text[i];
    // A surrogate pair is one character Windows-1252 lacks.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
    // c still holds the first half when a pair was skipped, so the pair yields a single '?', as
    // does a surrogate without its partner. The result can thus be shorter than `length`.
    out += (c >= 0xD800 && c <= 0xDFFF) ? '?' : ansi_of(c);
  }
  return out;
}

const char* PredefinedClassName(WORD ordinal) {
  switch (ordinal) {
    case 0x0080: return "BUTTON";
    case 0x0081: return "EDIT";
    case 0x0082: return "STATIC";
    case 0x0083: return "LISTBOX";
    case 0x0084: return "SCROLLBAR";
    case 0x0085: return "COMBOBOX";
    default: return "";
  }
}

std::optional<DialogSpec> ParseDialogTemplate(const void* data, size_t size, std::string* error) {
  auto failed = [&](const std::string& why) -> std::optional<DialogSpec> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (data == nullptr) return failed("no template");
  Reader r(static_cast<const unsigned char*>(data), size);
  DialogSpec parsed_layout;
  const WORD first = r.word();
  const WORD second = r.word();
  // The extended layout begins with the words 1 and 0xFFFF. In the classic one the same four bytes
  // are the style, low word first: 0x00C0 then 0x80C8 make 0x80C800C0.
  parsed_layout.extended = first == 1 && second == 0xFFFF;
  WORD count = 0;
  if (parsed_layout.extended) {
    parsed_layout.help_id = r.dword();
    parsed_layout.ex_style = r.dword();
    parsed_layout.style = r.dword();
  } else {
    parsed_layout.style = static_cast<DWORD>(first) | (static_cast<DWORD>(second) << 16);
    parsed_layout.ex_style = r.dword();
  }
  count = r.word();
  parsed_layout.x = r.signed_word();
  parsed_layout.y = r.signed_word();
  parsed_layout.cx = r.signed_word();
  parsed_layout.cy = r.signed_word();
  parsed_layout.menu = r.name_or_ordinal();
  parsed_layout.window_class = r.name_or_ordinal();
  parsed_layout.title = r.text();
  if (parsed_layout.style & DS_SETFONT) {
    parsed_layout.has_font = true;
    parsed_layout.point_size = r.word();
    if (parsed_layout.extended) {
      parsed_layout.weight = r.word();
      parsed_layout.italic = r.byte();
      parsed_layout.charset = r.byte();
    }
    parsed_layout.face = r.text();
  }
  // Tested before the loop, so that an error in the header is reported without an item number.
  if (!r.ok()) return failed(r.error());
  for (WORD i = 0; i < count; ++i) {
    // Done before each item rather than after it, so the last item needs no padding behind it.
    r.align_dword();
    DialogItemSpec item;
    if (parsed_layout.extended) {
      item.help_id = r.dword();
      item.ex_style = r.dword();
      // The extended layout has the extended style before the style, the classic one after it. The
      // id, further on, is 32 bits here and 16 there.
      item.style = r.dword();
    } else {
      item.style = r.dword();
      item.ex_style = r.dword();
    }
    item.x = r.signed_word();
    item.y = r.signed_word();
    item.cx = r.signed_word();
    item.cy = r.signed_word();
    item.id = parsed_layout.extended ? r.dword() : r.word();
    item.window_class = r.name_or_ordinal();
    item.title = r.name_or_ordinal();
    // The classic layout counts the size word itself; the extended one counts what follows.
    const WORD extra = r.word();
    if (parsed_layout.extended) item.creation_data = r.bytes(extra);
    else if (extra > sizeof(WORD)) item.creation_data = r.bytes(extra - sizeof(WORD));
    // One test covers all the fields of the item, since errors stick; it has to precede the class
    // test, or a truncated item would be reported as having no class.
    if (!r.ok()) return failed(r.error() + " (item " + std::to_string(i + 1) + ")");
    if (!item.window_class.present()) return failed("item " + std::to_string(i + 1) + " has no class");
    parsed_layout.items.push_back(std::move(item));
  }
  return parsed_layout;
}

}  // namespace zqw::user
