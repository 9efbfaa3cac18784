// Little-endian words of the forms file, read from byte buffers the reader owns.
#pragma once

#include <cstdint>

namespace zqwrev::detail {

inline unsigned ReadWord(const unsigned char* bytes) {
  return static_cast<unsigned>(bytes[0]) | (static_cast<unsigned>(bytes[1]) << 8) |
         (static_cast<unsigned>(bytes[2]) << 16) | (static_cast<unsigned>(bytes[3]) << 24);
}

}  // namespace zqwrev::detail
