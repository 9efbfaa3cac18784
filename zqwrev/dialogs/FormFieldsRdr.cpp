#include "dialogs/FormFieldsRdr.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "dialogs/FormFileBytes.h"

using zqwrev::detail::ReadWord;

namespace {
// What a reader without memory answers: a block of zeros, so its titles are empty.
const unsigned char kZeros[CFormFieldsRdr::kFormHeaderBytes] = {};
}  // namespace

// No exception leaves the module: without memory the reader keeps nothing and reads as zeros.
CFormFieldsRdr::CFormFieldsRdr(const void* record, unsigned length)
    : header_(new (std::nothrow) unsigned char[kHeaderBytes]()),
      form_header_(new (std::nothrow) unsigned char[kFormHeaderBytes]()) {
  if (!header_ || !form_header_) {
    header_.reset();
    form_header_.reset();
    return;
  }
  const auto* bytes = static_cast<const unsigned char*>(record);
  if (bytes == nullptr) length = 0;

  if (length > 0) std::memcpy(header_.get(), bytes, length < kHeaderBytes ? length : kHeaderBytes);
  const unsigned header_length = ReadWord(header_.get() + 8);
  if (header_length < kHeaderBytes) std::memset(header_.get() + header_length, 0, kHeaderBytes - header_length);

  const unsigned block_length = ReadWord(header_.get() + 28);
  const unsigned stride = ReadWord(header_.get() + 48);
  const unsigned count = ReadWord(header_.get() + 52);
  // In 64 bits neither the product nor the sum can wrap: (2^32-1)^2 + 2^32-1 < 2^64.
  const std::uint64_t block_offset = header_length + static_cast<std::uint64_t>(stride) * count;
  if (block_offset >= length) return;  // the block lies past the record: it reads as zeros
  std::uint64_t kept = block_length < kFormHeaderBytes ? block_length : kFormHeaderBytes;
  if (kept > length - block_offset) kept = length - block_offset;
  std::memcpy(form_header_.get(), bytes + block_offset, static_cast<size_t>(kept));
}

CFormFieldsRdr::~CFormFieldsRdr() = default;

const unsigned char* CFormFieldsRdr::GetFormHeader() const { return form_header_ ? form_header_.get() : kZeros; }

const unsigned char* CFormFieldsRdr::GetHeader() const { return header_ ? header_.get() : kZeros; }
