// Forms files made byte by byte from the layout, independent of the library's own builder:
// a 116-byte header, the records, then the index of 12-byte entries. Tests may give any
// index entry a wrong offset or size, cut the index or the file, or point the header anywhere.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace forms_bytes {

inline void put_word(std::string& bytes, size_t at, std::uint32_t value) {
  if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// A title record: the key, then the title in 36 bytes, zero-padded (not terminated at 36).
inline std::string title_record(const std::string& key, const std::string& title) {
  std::string record = key.substr(0, 4);
  record.resize(4, '\0');
  std::string field = title.substr(0, 36);
  field.resize(36, '\0');
  return record + field;
}

struct DescriptionLayout {
  std::uint32_t header_length = 56;
  std::uint32_t block_length = 156;
  std::uint32_t stride = 0;
  std::uint32_t count = 0;
  std::optional<std::uint32_t> block_at;  // where the block bytes are written, H + N*S when not given
  std::uint32_t record_size = 0;          // 0: just long enough for the block
};

// A form description record with the English title at block offset 72 and the French at 108.
inline std::string description_record(const std::string& english, const std::string& french,
                                      const DescriptionLayout& layout = {}) {
  const std::uint64_t block = layout.block_at ? *layout.block_at
                                              : layout.header_length + std::uint64_t{layout.stride} * layout.count;
  std::string block_bytes(156, '\0');
  std::memcpy(block_bytes.data() + 72, english.data(), english.size() < 36 ? english.size() : 36);
  std::memcpy(block_bytes.data() + 108, french.data(), french.size() < 36 ? french.size() : 36);
  std::string record(56, '\0');
  if (record.size() < block + 156) record.resize(block + 156, '\0');
  std::memcpy(record.data() + block, block_bytes.data(), 156);
  // The header words last: where a test places the block inside the header, they still hold
  // the values the test gave.
  put_word(record, 8, layout.header_length);
  put_word(record, 28, layout.block_length);
  put_word(record, 48, layout.stride);
  put_word(record, 52, layout.count);
  if (layout.record_size != 0) record.resize(layout.record_size, '\0');
  return record;
}

struct Entry {
  Entry(std::string key_bytes, std::string record_bytes, std::optional<std::uint32_t> wrong_offset = std::nullopt,
        std::optional<std::uint32_t> wrong_size = std::nullopt)
      : key(std::move(key_bytes)), record(std::move(record_bytes)), offset(wrong_offset), size(wrong_size) {}
  std::string key;  // four bytes (shorter keys are zero-padded)
  std::string record;
  std::optional<std::uint32_t> offset;  // a wrong offset for the index entry
  std::optional<std::uint32_t> size;    // a wrong size for the index entry
};

struct Layout {
  std::uint32_t header_word = 7;
  std::optional<std::uint32_t> index_offset;
  std::optional<std::uint32_t> index_size;
  // Bytes of the index past its last whole entry (fewer than 12): the start of an entry "ZZZZ"
  // that points at the first record, so a reader that counted it would find that record.
  size_t trailing_index_bytes = 0;
  std::optional<size_t> cut_file_to;

  Layout& Word(std::uint32_t value) { header_word = value; return *this; }
  Layout& IndexOffset(std::uint32_t value) { index_offset = value; return *this; }
  Layout& IndexSize(std::uint32_t value) { index_size = value; return *this; }
  Layout& Trailing(size_t bytes) { trailing_index_bytes = bytes; return *this; }
};

// Entries are written into the index in the order given: give them sorted unless the test is
// about order.
inline std::string forms_file(const std::vector<Entry>& entries, const Layout& layout = {}) {
  std::string bytes(116, '\0');
  std::memcpy(bytes.data(), "ZQWF", 4);
  std::vector<std::uint32_t> offsets;
  for (const Entry& e : entries) {
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes += e.record;
  }
  const std::uint32_t index_offset = static_cast<std::uint32_t>(bytes.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string key = entries[i].key.substr(0, 4);
    key.resize(4, '\0');
    const size_t at = bytes.size();
    bytes += key;
    put_word(bytes, at + 4, entries[i].offset.value_or(offsets[i]));
    put_word(bytes, at + 8, entries[i].size.value_or(static_cast<std::uint32_t>(entries[i].record.size())));
  }
  std::uint32_t index_size = static_cast<std::uint32_t>(bytes.size() - index_offset);
  std::string partial = "ZZZZ";
  put_word(partial, 4, offsets.empty() ? 0 : offsets[0]);
  put_word(partial, 8, entries.empty() ? 0 : static_cast<std::uint32_t>(entries[0].record.size()));
  bytes += partial.substr(0, layout.trailing_index_bytes);
  index_size += static_cast<std::uint32_t>(layout.trailing_index_bytes);
  put_word(bytes, 4, layout.header_word);
  put_word(bytes, 8, layout.index_offset.value_or(index_offset));
  put_word(bytes, 12, layout.index_size.value_or(index_size));
  if (layout.cut_file_to) bytes.resize(*layout.cut_file_to);
  return bytes;
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace forms_bytes
