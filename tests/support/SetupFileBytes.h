// Setup files made byte by byte at the offsets the host's setup file uses, independent of the
// host library's own writer, for the tests of the settings reader.
#pragma once

#include <fcntl.h>
#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

class SetupFileBytes {
 public:
  // `size` bytes of `fill` (a file that gives every setting the same byte).
  explicit SetupFileBytes(size_t size = 6000, unsigned char fill = 0) : bytes_(size, fill) {}
  SetupFileBytes& Put(size_t offset, const std::string& text) {
    std::memcpy(bytes_.data() + offset, text.data(), text.size());
    return *this;
  }
  SetupFileBytes& PutByte(size_t offset, unsigned char value) {
    bytes_[offset] = value;
    return *this;
  }
  SetupFileBytes& PutInt16(size_t offset, std::int16_t value) {
    bytes_[offset] = static_cast<unsigned char>(value & 0xff);
    bytes_[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xff);
    return *this;
  }
  SetupFileBytes& Resize(size_t size) {
    bytes_.resize(size);
    return *this;
  }
  // Writes the bytes to `path` and opens it read-only; the caller closes the descriptor.
  int WriteAndOpen(const std::string& path) const {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    return ::open(path.c_str(), O_RDONLY);
  }

 private:
  std::vector<unsigned char> bytes_;
};
