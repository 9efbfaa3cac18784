#include "XmlWriter.h"

#include <cstring>

#include "XmlCharacters.h"

namespace zqwflat {
namespace {

bool IsXmlSpace(unsigned char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

// Which bytes a text writes as they stand, so that runs of them go out in one copy: every
// byte but the end and those the switches below write otherwise.
struct PlainBytes {
  bool in_attribute[256] = {};
  bool in_data[256] = {};
  bool in_name[256] = {};  // after the first byte; an underscore is looked at by itself
};

constexpr PlainBytes MakePlainBytes() {
  PlainBytes plain;
  for (unsigned byte = 1; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    const bool markup = b == '<' || b == '>' || b == '&' || b == '"';
    plain.in_data[byte] = !markup && b != '\r' && !IsExcludedControl(b);
    plain.in_attribute[byte] = plain.in_data[byte] && b != '|' && b != '\t' && b != '\n';
    plain.in_name[byte] = IsNameByte(b) && b != '_';
  }
  return plain;
}

constexpr PlainBytes kPlain = MakePlainBytes();

// The run of plain bytes from `byte` on, written; where it stopped.
const unsigned char* WritePlainRun(XmlWriter& out, const unsigned char* byte, const bool (&plain)[256]) {
  const unsigned char* end = byte;
  while (plain[*end]) ++end;
  if (end != byte) out.Raw(reinterpret_cast<const char*>(byte), static_cast<std::size_t>(end - byte));
  return end;
}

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

void XmlWriter::RawAcrossChunks(const char* bytes, std::size_t size) {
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
    if (!first) {
      byte = WritePlainRun(*this, byte, kPlain.in_name);
      if (*byte == 0) break;
    }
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
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(value);; ++byte) {
    byte = WritePlainRun(*this, byte, kPlain.in_attribute);
    if (*byte == 0) break;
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
  for (;; ++byte) {
    byte = WritePlainRun(*this, byte, kPlain.in_data);
    if (*byte == 0) break;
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
