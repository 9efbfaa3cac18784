#include "XmlWriter.h"

#include <cstring>

#include "XmlCharacters.h"

namespace zqwflat {
namespace {

bool IsXmlSpace(unsigned char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

}  // namespace

void XmlWriter::Flush() {
  const char* chunk = buffer_;
  std::size_t left = used_;
  used_ = 0;
  if (failed_ || write_ == nullptr) {
    failed_ = true;
    return;
  }
  // A sink may take part of a chunk; the rest is offered again until it answers 0.
  while (left > 0) {
    const int taken = write_(context_, chunk, static_cast<int>(left));
    if (taken <= 0) {
      failed_ = true;
      return;
    }
    const std::size_t count = static_cast<std::size_t>(taken) < left ? static_cast<std::size_t>(taken) : left;
    chunk += count;
    left -= count;
  }
}

bool XmlWriter::Finish() {
  if (used_ > 0 || write_ == nullptr) Flush();
  return !failed_;
}

void XmlWriter::Raw(const char* bytes, std::size_t size) {
  while (size > 0) {
    if (used_ == kCapacity) Flush();
    const std::size_t room = kCapacity - used_;
    const std::size_t count = size < room ? size : room;
    std::memcpy(buffer_ + used_, bytes, count);
    used_ += count;
    bytes += count;
    size -= count;
  }
}

void XmlWriter::Spaces(int count) {
  for (int i = 0; i < count; ++i) Raw(' ');
}

void XmlWriter::Reference(unsigned code_point) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char text[12];
  std::size_t size = 0;
  text[size++] = '&';
  text[size++] = '#';
  text[size++] = 'x';
  bool started = false;
  for (int shift = 20; shift >= 0; shift -= 4) {
    const unsigned digit = (code_point >> shift) & 0xF;
    if (digit != 0 || started || shift == 0) {
      text[size++] = kHex[digit];
      started = true;
    }
  }
  text[size++] = ';';
  Raw(text, size);
}

void XmlWriter::Name(const char* name) {
  const unsigned char* byte = reinterpret_cast<const unsigned char*>(name);
  if (*byte == 0) {
    Raw(kEmptyNameForm, sizeof kEmptyNameForm - 1);
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (bool first = true; *byte != 0; ++byte, first = false) {
    const bool allowed = first ? IsNameStartByte(*byte) : IsNameByte(*byte);
    // A literal "_x" must not be read back as the start of an encoded byte.
    if (allowed && !(*byte == '_' && byte[1] == 'x')) {
      Raw(static_cast<char>(*byte));
      continue;
    }
    const char encoded[7] = {'_', 'x', '0', '0', kHex[*byte >> 4], kHex[*byte & 0xF], '_'};
    Raw(encoded, sizeof encoded);
  }
}

void XmlWriter::AttributeValue(const char* value) {
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(value); *byte != 0; ++byte) {
    switch (*byte) {
      case '<': Raw("&lt;", 4); break;
      case '>': Raw("&gt;", 4); break;
      case '&': Raw("&amp;", 5); break;
      case '"': Raw("&quot;", 6); break;
      // The store keeps the text with every double quote turned into a bar and turns bars
      // back on reading; a raw bar here would come back as a quote that ends the value.
      case '|': Raw("&#124;", 6); break;
      case '\t': Raw("&#9;", 4); break;
      case '\n': Raw("&#10;", 5); break;
      case '\r': Raw("&#13;", 5); break;
      default:
        if (IsExcludedControl(*byte)) {
          Reference(kControlCarrierBase + *byte);
        } else {
          Raw(static_cast<char>(*byte));
        }
    }
  }
}

void XmlWriter::Data(const char* data) {
  const unsigned char* byte = reinterpret_cast<const unsigned char*>(data);
  if (*byte == 0) return;
  bool spaces_only = true;
  for (const unsigned char* scan = byte; *scan != 0 && spaces_only; ++scan) spaces_only = IsXmlSpace(*scan);
  if (spaces_only) {
    Reference(*byte);
    ++byte;
  }
  for (; *byte != 0; ++byte) {
    switch (*byte) {
      case '<': Raw("&lt;", 4); break;
      case '>': Raw("&gt;", 4); break;
      case '&': Raw("&amp;", 5); break;
      case '"': Raw("&quot;", 6); break;
      case '\r': Raw("&#13;", 5); break;
      default:
        if (IsExcludedControl(*byte)) {
          Reference(kControlCarrierBase + *byte);
        } else {
          Raw(static_cast<char>(*byte));
        }
    }
  }
}

}  // namespace zqwflat
