// CTaxForms: the reader of the host's forms file, a read-only binary file of keyed records
// with a sorted index. The review list uses it for two things: the sort list record that
// gives the host's form order, and the titles of forms.
//
// File layout (little-endian unsigned 32-bit words):
//   header (116 bytes at offset 0): word at 4 returned by Open, 8 index offset, 12 index size
//   index: 12-byte entries {key[4], record offset, record size}, sorted by key as a four-byte
//          memory comparison; entries = index size / 12 (any remainder ignored)
//   title record:  key (4 bytes) then the title, 36 bytes zero-padded
//   form description record: read by CFormFieldsRdr
//
// The file is outside input: every offset, size and count in it is checked against what was
// read before it is used, so a damaged file gives a failed open, a failed read or an empty
// title, never a read outside the bytes read nor an allocation beyond the file's size.
#pragma once

#include <memory>

#include "host/zqwrev_api.h"

class CTaxForms {
 public:
  static constexpr unsigned kHeaderBytes = 116;
  static constexpr unsigned kIndexEntryBytes = 12;
  static constexpr unsigned kTitleRecordReadLimit = 300000;
  static constexpr unsigned kTitleCharacters = 36;
  static constexpr unsigned kTitleResultBytes = 46;

  CTaxForms();
  ~CTaxForms();
  CTaxForms(const CTaxForms&) = delete;
  CTaxForms& operator=(const CTaxForms&) = delete;

  // Opens the forms file "<support folder>ZQ<program>WFO<year mod 100, two digits>" and reads
  // its header and index; writes the file name to the host's trace stream first. Returns the
  // header word at offset 4 on success, 0 on failure (IsOpen tells which: the word may be 0).
  // An open reader is closed first.
  int Open(int program_number, int year);
  // Closes the file if one is open and releases the index.
  void Close();
  bool IsOpen() const { return open_; }

  // The size of the record with `key` (its first four bytes; a shorter text is padded with
  // zeros); 0 when not open, the key is null or not in the index. An index entry whose record
  // reaches past the end of the file counts as not in the index, here and below.
  unsigned GetRecordSize(const char* key) const;
  // Reads min(capacity, record size) bytes of the record into buffer; returns the bytes read
  // and stores them in capacity. 0 (and capacity 0) when not open, capacity 0, a null buffer
  // or key, a key not in the index, or a failed read.
  unsigned ReadRecord(const char* key, void* buffer, unsigned& capacity) const;
  // The title of the form of a title key ("%.3s%c" of form name and language letter): from
  // the title record, or, when that record's first four bytes are not the key (letter case
  // aside), from the form's description record. The result is one module-wide buffer of 46
  // bytes, at most 36 characters and always terminated, overwritten by the next call; it is
  // empty when nothing is found.
  const char* GetFormTitle(const char* key);

 private:
  struct IndexEntry {
    unsigned offset;
    unsigned size;
  };
  bool Find(const unsigned char key[4], IndexEntry& entry) const;
  // Reads min(capacity, entry size) bytes; the count, or 0 when the read fails.
  unsigned ReadEntry(const IndexEntry& entry, void* buffer, unsigned capacity) const;

  std::unique_ptr<unsigned char[]> index_;
  unsigned index_entries_ = 0;
  bool open_ = false;
  int file_ = -1;
  unsigned long long file_size_ = 0;
  unsigned char header_[kHeaderBytes] = {};
};
