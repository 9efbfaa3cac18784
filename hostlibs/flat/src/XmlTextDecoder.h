// Turns the raw texts of a parsed document (pugixml parses without touching references) back
// into the 8-bit texts that were written: entity and character references in data and
// attribute values, the _xHHHH_ forms in names. The output is never longer than the input,
// so a caller can size its buffer from the raw length.
#pragma once

#include <cstddef>

namespace zqwflat {

// Decodes `size` bytes of character data or an attribute value into out (no terminator
// written); returns the end of the output. Unknown or malformed references stay as written.
char* DecodeCharacterData(const char* raw, std::size_t size, char* out);

// Decodes a name written by EncodeName; returns the end of the output.
char* DecodeName(const char* raw, std::size_t size, char* out);

}  // namespace zqwflat
