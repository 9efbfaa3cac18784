#include "dialogs/TaxForms.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "dialogs/FormFieldsRdr.h"
#include "dialogs/FormFileBytes.h"
#include "dialogs/ReadOnlyFile.h"
#include "host/zqwUtil.h"

using zqwrev::detail::ReadWord;

namespace {

// The last title read, for the whole module (one review list at a time asks for titles).
char form_title_result[CTaxForms::kTitleResultBytes];

// A key is the first four bytes of a text; a shorter text is padded with zeros, so nothing
// past its terminator is read.
void key_bytes(const char* key, unsigned char out[4]) {
  std::memset(out, 0, 4);
  for (int i = 0; i < 4 && key[i] != '\0'; ++i) out[i] = static_cast<unsigned char>(key[i]);
}

bool read_at(int file, unsigned offset, void* buffer, unsigned size) {
  // lSeekReadOrWrite takes a long offset and an int size; a 32-bit long cannot reach past 2 GB.
  if constexpr (sizeof(long) <= sizeof(unsigned)) {
    if (offset > static_cast<unsigned>(LONG_MAX)) return false;
  }
  if (size > static_cast<unsigned>(INT_MAX)) return false;
  return lSeekReadOrWrite(static_cast<long>(offset), static_cast<char*>(buffer), static_cast<int>(size), file, 0, 0) !=
         0;
}

// Letter case aside, in ASCII: the host's keys are ASCII whatever the code page.
unsigned char ascii_lower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool same_key_ignoring_case(const unsigned char* a, const unsigned char* b) {
  for (int i = 0; i < 4; ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

}  // namespace

CTaxForms::CTaxForms() = default;

CTaxForms::~CTaxForms() { Close(); }

int CTaxForms::Open(int program_number, int year) {
  Close();
  char name[260];
  std::snprintf(name, sizeof name, "%sZQ%dWFO%02d", GetSupportFilePath(), program_number, year % 100);
  ZqwTrace(name);

  const int file = zqwrev::detail::OpenReadOnlyShared(name);
  if (file < 0) return 0;
  unsigned long long file_size = 0;
  if (!zqwrev::detail::FileSize(file, file_size) || !read_at(file, 0, header_, kHeaderBytes)) {
    zqwrev::detail::CloseFile(file);
    return 0;
  }
  const unsigned index_offset = ReadWord(header_ + 8);
  const unsigned index_size = ReadWord(header_ + 12);
  // The file must hold the whole index before anything is allocated for it: an index size of
  // gigabytes in a small file fails here, not in the allocator.
  const bool index_in_file = static_cast<unsigned long long>(index_offset) + index_size <= file_size;
  std::unique_ptr<unsigned char[]> index;
  if (index_in_file && index_size > 0) index.reset(new (std::nothrow) unsigned char[index_size]);
  if (!index_in_file || (index_size > 0 && (!index || !read_at(file, index_offset, index.get(), index_size)))) {
    zqwrev::detail::CloseFile(file);
    return 0;
  }
  index_ = std::move(index);
  index_entries_ = index_size / kIndexEntryBytes;
  file_size_ = file_size;
  file_ = file;
  open_ = true;
  return static_cast<int>(ReadWord(header_ + 4));
}

void CTaxForms::Close() {
  zqwrev::detail::CloseFile(file_);
  file_ = -1;
  file_size_ = 0;
  index_.reset();
  index_entries_ = 0;
  open_ = false;
}

bool CTaxForms::Find(const unsigned char key[4], IndexEntry& entry) const {
  unsigned low = 0;
  unsigned high = index_entries_;
  while (low < high) {
    const unsigned middle = low + (high - low) / 2;
    const unsigned char* candidate = index_.get() + static_cast<size_t>(middle) * kIndexEntryBytes;
    const int order = std::memcmp(candidate, key, 4);
    if (order == 0) {
      entry.offset = ReadWord(candidate + 4);
      entry.size = ReadWord(candidate + 8);
      // An entry whose record does not lie inside the file is damage, not a record: nothing
      // is allocated or read for it.
      return static_cast<unsigned long long>(entry.offset) + entry.size <= file_size_;
    }
    if (order < 0) low = middle + 1;
    else high = middle;
  }
  return false;
}

unsigned CTaxForms::GetRecordSize(const char* key) const {
  if (!open_ || key == nullptr) return 0;
  unsigned char wanted[4];
  key_bytes(key, wanted);
  IndexEntry entry{};
  return Find(wanted, entry) ? entry.size : 0;
}

unsigned CTaxForms::ReadRecord(const char* key, void* buffer, unsigned& capacity) const {
  const unsigned asked = capacity;
  capacity = 0;
  if (!open_ || asked == 0 || buffer == nullptr || key == nullptr) return 0;
  unsigned char wanted[4];
  key_bytes(key, wanted);
  IndexEntry entry{};
  if (!Find(wanted, entry)) return 0;
  capacity = ReadEntry(entry, buffer, asked);
  return capacity;
}

unsigned CTaxForms::ReadEntry(const IndexEntry& entry, void* buffer, unsigned capacity) const {
  const unsigned size = capacity < entry.size ? capacity : entry.size;
  if (size == 0 || !read_at(file_, entry.offset, buffer, size)) return 0;
  return size;
}

const char* CTaxForms::GetFormTitle(const char* key) {
  std::memset(form_title_result, 0, sizeof form_title_result);
  if (!open_ || key == nullptr) return form_title_result;
  unsigned char title_key[4];
  key_bytes(key, title_key);
  IndexEntry entry{};
  if (!Find(title_key, entry)) return form_title_result;

  // The work buffer is zero-filled and never smaller than a title record, so a record shorter
  // than its fields reads as zeros beyond its end.
  const unsigned wanted = entry.size < kTitleRecordReadLimit ? entry.size : kTitleRecordReadLimit;
  std::vector<unsigned char> work;
  try {
    work.assign(wanted < 4 + kTitleCharacters ? 4 + kTitleCharacters : wanted, 0);
  } catch (const std::bad_alloc&) {
    return form_title_result;
  }
  if (ReadEntry(entry, work.data(), wanted) == 0) return form_title_result;

  if (same_key_ignoring_case(work.data(), title_key)) {
    std::memcpy(form_title_result, work.data() + 4, kTitleCharacters);
    return form_title_result;
  }

  // The title record is someone else's: the form's description record has the titles.
  // Built as bytes, not as text: a form code shorter than three characters leaves a zero
  // inside the key.
  const unsigned char description_key[4] = {title_key[0], title_key[1], title_key[2], 'H'};
  if (!Find(description_key, entry)) return form_title_result;
  const unsigned description_wanted = entry.size < kTitleRecordReadLimit ? entry.size : kTitleRecordReadLimit;
  try {
    work.assign(description_wanted, 0);
  } catch (const std::bad_alloc&) {
    return form_title_result;
  }
  const unsigned read = ReadEntry(entry, work.data(), description_wanted);
  if (read == 0) return form_title_result;
  const CFormFieldsRdr description(work.data(), read);
  const unsigned offset = title_key[3] == 'F' ? CFormFieldsRdr::kFrenchTitleOffset : CFormFieldsRdr::kTitleOffset;
  const char* title = reinterpret_cast<const char*>(description.GetFormHeader() + offset);
  std::memcpy(form_title_result, title, strnlen(title, kTitleCharacters));
  return form_title_result;
}
