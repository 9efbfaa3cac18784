// A forms file assembled byte by byte from its published layout, for checking the reader from
// outside: a 116-byte header (word 4: the value Open returns, word 8: index offset, word 12:
// index size), the records, and an index of 12-byte entries {key, offset, size}. Nothing of
// the host's own forms builder is used, so the reader is checked against the layout, not
// against the code that writes it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace forms_image {

inline void PutWord(std::string& bytes, size_t at, std::uint32_t value) {
  if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Four key bytes from a text of up to four characters (zero-padded).
inline std::string Key(const std::string& text) {
  std::string key = text.substr(0, 4);
  key.resize(4, '\0');
  return key;
}

// Title record: the key in bytes 0 to 3, the title in bytes 4 to 39 (zero-padded).
inline std::string TitleRecord(const std::string& record_key, const std::string& title) {
  std::string title_field = title.substr(0, 36);
  title_field.resize(36, '\0');
  return Key(record_key) + title_field;
}

// Form description record: header length H at 8, form header block length L1 at 28, stride S
// at 48 and count N at 52; N entries of S bytes from H, then the block, whose bytes 72..107
// hold the title for every language but 'F' and 108..143 the title for 'F'.
struct Description {
  std::uint32_t header_length = 56;
  std::uint32_t block_length = 156;
  std::uint32_t stride = 0;
  std::uint32_t count = 0;
  std::string title;         // at block offset 72
  std::string french_title;  // at block offset 108
};

inline std::string DescriptionRecord(const Description& d) {
  const size_t block_at = d.header_length + static_cast<size_t>(d.stride) * d.count;
  std::string record(std::max<size_t>(56, block_at + 156), '\0');
  // The leading entries are filled with a byte that is no title, so a reader that misplaces
  // the block reads it and fails visibly.
  for (size_t i = d.header_length; i < block_at; ++i) record[i] = '#';
  std::memcpy(record.data() + block_at + 72, d.title.data(), std::min<size_t>(36, d.title.size()));
  std::memcpy(record.data() + block_at + 108, d.french_title.data(), std::min<size_t>(36, d.french_title.size()));
  PutWord(record, 8, d.header_length);
  PutWord(record, 28, d.block_length);
  PutWord(record, 48, d.stride);
  PutWord(record, 52, d.count);
  return record;
}

struct Record {
  std::string key;  // up to four bytes
  std::string bytes;
};

// The file, with the index entries in the order given (the reader requires them sorted).
inline std::string File(const std::vector<Record>& records, std::uint32_t header_word = 1,
                        size_t trailing_index_bytes = 0) {
  std::string file(116, '\0');
  std::vector<std::uint32_t> offsets;
  for (const Record& r : records) {
    offsets.push_back(static_cast<std::uint32_t>(file.size()));
    file += r.bytes;
  }
  const std::uint32_t index_offset = static_cast<std::uint32_t>(file.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const size_t at = file.size();
    file += Key(records[i].key);
    PutWord(file, at + 4, offsets[i]);
    PutWord(file, at + 8, static_cast<std::uint32_t>(records[i].bytes.size()));
  }
  // Bytes past the last whole entry: the beginning of an entry of the highest key.
  file += std::string(trailing_index_bytes, '\xFF');
  PutWord(file, 4, header_word);
  PutWord(file, 8, index_offset);
  PutWord(file, 12, static_cast<std::uint32_t>(file.size() - index_offset));
  return file;
}

inline void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace forms_image
