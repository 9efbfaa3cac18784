// Buffered, escaping output of the element writer. Bytes collect in a 4 KiB buffer that goes
// to the caller's sink whenever it fills, so no chunk comes near the sink's limit whatever
// the document holds. Once the sink refuses a chunk the writer stops writing and reports it.
#pragma once

#include <cstddef>
#include <cstring>

#include "host/zqwflat.h"

namespace zqwflat {

class XmlWriter {
 public:
  XmlWriter(void* context, FM_XMLWriteFn write) : context_(context), write_(write) {}
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;

  void Raw(const char* bytes, std::size_t size) {
    if (size <= kCapacity - used_) {
      std::memcpy(buffer_ + used_, bytes, size);
      used_ += size;
      return;
    }
    RawAcrossChunks(bytes, size);
  }
  void Raw(char byte) {
    if (used_ == kCapacity) Flush();
    buffer_[used_++] = byte;
  }
  void Spaces(int count);
  // A tag or attribute name: bytes that cannot stand in an XML name become _xHHHH_.
  void Name(const char* name);
  // An attribute value between double quotes: the only raw double quotes of the output are
  // delimiters, and white space the reader would normalise is written as references.
  void AttributeValue(const char* value);
  // Element data: a text of white space alone gets its first character as a reference, so
  // a reader that drops white space between elements keeps it.
  void Data(const char* data);
  // Hands what is buffered to the sink; false when the sink refused any chunk.
  bool Finish();
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kCapacity = 4096;
  void Flush();
  void RawAcrossChunks(const char* bytes, std::size_t size);
  void Reference(unsigned code_point);

  void* context_;
  FM_XMLWriteFn write_;
  bool failed_ = false;
  std::size_t used_ = 0;
  char buffer_[kCapacity];
};

}  // namespace zqwflat
