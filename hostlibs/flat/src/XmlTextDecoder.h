// Turns the raw texts of a parsed document (pugixml parses without touching references) back
// into the 8-bit texts that were written: entity and character references in data and
// attribute values, the _xHHHH_ forms in names. A decoded text is never longer than its
// raw form, so decoding works in place, in the parsed text itself; a text without anything
// to decode is only read, never written.
#pragma once

#include <cstddef>
#include <string>

namespace zqwflat {

// Each text lies in a block whose readable bytes end at `limit` (past its terminator): the
// scans read a word at a time and never past it.

// Character data or an attribute value. Unknown or malformed references stay as written.
void DecodeCharacterDataInPlace(char* text, const char* limit);

// A name written by the element writer's name encoding; answers the decoded length.
std::size_t DecodeNameInPlace(char* text, const char* limit);

// Appends the decoded form of character data to `out` (for data made of several pieces).
void AppendDecodedCharacterData(const char* raw, std::string& out);

}  // namespace zqwflat
