// CFormFieldsRdr: decodes one form description record of the forms file as far as its form
// header block, where the form's titles are.
//
// Record layout (offsets within the record, little-endian unsigned 32-bit words):
//   8  header length H: the reader keeps the first 56 bytes as the header and treats every
//      header byte at or past H as zero
//   28 length L1 of the form header block
//   48 stride S and 52 count N of the leading entries that follow the header
// The form header block stands at H + N * S; the reader keeps its first 156 bytes (bytes past
// L1, or past the end of the record, read as zero). Titles stand at block offsets 72 (any
// language but French) and 108 (French), 36 bytes each.
#pragma once

#include <memory>

#include "host/zqwrev_api.h"

class CFormFieldsRdr {
 public:
  static constexpr unsigned kHeaderBytes = 56;
  static constexpr unsigned kFormHeaderBytes = 156;
  static constexpr unsigned kTitleOffset = 72;
  static constexpr unsigned kFrenchTitleOffset = 108;

  // Copies what it keeps from the record's bytes, so the caller may reuse them at once. A null
  // record reads as a record of zeros.
  CFormFieldsRdr(const void* record, unsigned length);
  virtual ~CFormFieldsRdr();
  CFormFieldsRdr(const CFormFieldsRdr&) = delete;
  CFormFieldsRdr& operator=(const CFormFieldsRdr&) = delete;

  // The kept form header block, 156 bytes; never null.
  const unsigned char* GetFormHeader() const;
  // The kept record header, 56 bytes; never null.
  const unsigned char* GetHeader() const;

 private:
  std::unique_ptr<unsigned char[]> header_;
  std::unique_ptr<unsigned char[]> form_header_;
};
