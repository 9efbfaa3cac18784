// The client's review document as the family store holds it, for the repair commands: the
// stored bytes whatever they are, and the check a document passes before it is stored.
#pragma once

#include <string>

#include "ClientOptions.h"

namespace zqwcli {

// The stored form's limit: the module reads and writes at most this many characters.
inline constexpr std::size_t kLongestDocument = 49999;

struct StoredBytes {
  std::string bytes;  // as stored: bars for double quotes, zero bytes and all
  std::string error;  // empty when read
};

// Reads the bytes of the client's review document (any length). The store remembers the
// version read, so a write that follows is refused if another user wrote in between.
StoredBytes ReadStoredBytes(const ClientOptions& client);

// Why `stored` (a stored form: bars for double quotes) would not be read whole by the review
// module: no zero byte, at most kLongestDocument characters, the exact declaration, and a body
// that loads whole into a cli (or older-layout plan) root. Empty when it would.
std::string WhyNotALoadableDocument(const std::string& stored);

}  // namespace zqwcli
