// Forms files made byte by byte from their published layout, independent of the host's own
// forms builder, so that the reader is checked against the layout and not against the code
// that writes it: a 116-byte header (word 4: the value Open returns, word 8: the index offset,
// word 12: the index size), the records, then the index of 12-byte entries {key, offset, size}.
// Tests may give any index entry a wrong offset or size, cut the index or the file, or point
// the header anywhere.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace forms_bytes {

inline void put_word(std::string& bytes, size_t at, std::uint32_t value) {
  if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Four key bytes from a text of up to four characters (zero-padded).
inline std::string key_bytes(const std::string& text) {
  std::string key = text.substr(0, 4);
  key.resize(4, '\0');
  return key;
}

// A title record: the key, then the title in 36 bytes, zero-padded (not terminated at 36).
inline std::string title_record(const std::string& key, const std::string& title) {
  std::string field = title.substr(0, 36);
  field.resize(36, '\0');
  return key_bytes(key) + field;
}

// A form description record: header length H at 8, form header block length L1 at 28, stride
// S at 48 and count N at 52; N entries of S bytes from H, then the block, whose bytes 72..107
// hold the title for every language but 'F' and 108..143 the title for 'F'.
struct Description {
  std::uint32_t header_length = 56;
  std::uint32_t block_length = 156;
  std::uint32_t stride = 0;
  std::uint32_t count = 0;
  std::string english;  // at block offset 72
  std::string french;   // at block offset 108
  // The byte the leading entries are filled with: one that is no title ('#') makes a reader
  // that misplaces the block read it and fail visibly.
  char entry_fill = '\0';
  std::optional<std::uint32_t> block_at{};  // where the block bytes are written, H + N*S when not given
  std::uint32_t record_size = 0;            // 0: just long enough for the block
};

inline std::string description_record(const Description& layout) {
  const std::uint64_t block =
      layout.block_at ? *layout.block_at : layout.header_length + std::uint64_t{layout.stride} * layout.count;
  std::string block_bytes(156, '\0');
  std::memcpy(block_bytes.data() + 72, layout.english.data(), std::min<size_t>(36, layout.english.size()));
  std::memcpy(block_bytes.data() + 108, layout.french.data(), std::min<size_t>(36, layout.french.size()));
  std::string record(56, '\0');
  if (record.size() < block + 156) record.resize(block + 156, '\0');
  for (std::uint64_t i = layout.header_length; i < block; ++i) record[i] = layout.entry_fill;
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

// The same with the titles given apart from the layout.
inline std::string description_record(const std::string& english, const std::string& french, Description layout = {}) {
  layout.english = english;
  layout.french = french;
  return description_record(layout);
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
  std::string magic = "ZQWF";  // the file's first bytes (the reader does not look at them)
  std::uint32_t header_word = 7;
  std::optional<std::uint32_t> index_offset;
  std::optional<std::uint32_t> index_size;
  // Bytes of the index past its last whole entry (fewer than 12): the start of an entry "ZZZZ"
  // that points at the first record, so a reader that counted it would find that record; or,
  // with a fill, that byte repeated (0xFF: the start of an entry of the highest key).
  size_t trailing_index_bytes = 0;
  std::optional<char> trailing_fill;
  std::optional<size_t> cut_file_to;

  Layout& Magic(std::string value) {
    magic = std::move(value);
    return *this;
  }
  Layout& Word(std::uint32_t value) {
    header_word = value;
    return *this;
  }
  Layout& IndexOffset(std::uint32_t value) {
    index_offset = value;
    return *this;
  }
  Layout& IndexSize(std::uint32_t value) {
    index_size = value;
    return *this;
  }
  Layout& Trailing(size_t bytes, std::optional<char> fill = std::nullopt) {
    trailing_index_bytes = bytes;
    trailing_fill = fill;
    return *this;
  }
};

// Entries are written into the index in the order given: give them sorted unless the test is
// about order.
inline std::string forms_file(const std::vector<Entry>& entries, const Layout& layout = {}) {
  std::string bytes(116, '\0');
  std::memcpy(bytes.data(), layout.magic.data(), std::min<size_t>(116, layout.magic.size()));
  std::vector<std::uint32_t> offsets;
  for (const Entry& e : entries) {
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes += e.record;
  }
  const std::uint32_t index_offset = static_cast<std::uint32_t>(bytes.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t at = bytes.size();
    bytes += key_bytes(entries[i].key);
    put_word(bytes, at + 4, entries[i].offset.value_or(offsets[i]));
    put_word(bytes, at + 8, entries[i].size.value_or(static_cast<std::uint32_t>(entries[i].record.size())));
  }
  std::uint32_t index_size = static_cast<std::uint32_t>(bytes.size() - index_offset);
  std::string partial = "ZZZZ";
  put_word(partial, 4, offsets.empty() ? 0 : offsets[0]);
  put_word(partial, 8, entries.empty() ? 0 : static_cast<std::uint32_t>(entries[0].record.size()));
  bytes += layout.trailing_fill ? std::string(layout.trailing_index_bytes, *layout.trailing_fill)
                                : partial.substr(0, layout.trailing_index_bytes);
  index_size += static_cast<std::uint32_t>(layout.trailing_index_bytes);
  put_word(bytes, 4, layout.header_word);
  put_word(bytes, 8, layout.index_offset.value_or(index_offset));
  put_word(bytes, 12, layout.index_size.value_or(index_size));
  if (layout.cut_file_to) bytes.resize(*layout.cut_file_to);
  return bytes;
}

}  // namespace forms_bytes
