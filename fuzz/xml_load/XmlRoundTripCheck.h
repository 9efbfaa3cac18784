// The property the XML fuzzer checks, shared with the test that replays its corpus: whatever
// bytes Load is given, what Serialize then writes is well-formed, loads without error and
// serialises to the very same text (nothing is lost or altered in a second round).
#pragma once

#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "host/zqwflat.h"

namespace xml_round_trip {

inline int AppendChunk(void* context, const char* chunk, int length) {
  static_cast<std::string*>(context)->append(chunk, static_cast<std::size_t>(length));
  return length;
}

inline std::string Serialized(const FM_XMLNode& node, bool pretty = false, int indent = 0) {
  std::string text;
  if (!node.Serialize(&text, AppendChunk, pretty, indent)) text = "<serialize refused>";
  return text;
}

// Empty when the property holds, else what went wrong.
inline std::string Check(const char* data, std::size_t size) {
  const std::string input(data, size);  // Load reads up to the first zero byte
  FM_XMLNode first;
  first.Load(input.c_str(), nullptr, nullptr);
  const std::string written = Serialized(first);

  pugi::xml_document strict;
  if (!strict.load_buffer(written.data(), written.size())) return "output is not well-formed: " + written;

  FM_XMLNode second;
  const char* error_at = nullptr;
  int error_code = 0;
  if (!second.Load(written.c_str(), &error_at, &error_code)) {
    return "output does not load again (code " + std::to_string(error_code) + "): " + written;
  }
  const std::string again = Serialized(second);
  if (again != written) return "second round differs:\n" + written + "\n" + again;

  FM_XMLNode from_pretty;
  if (!from_pretty.Load(Serialized(first, true, 2).c_str(), nullptr, nullptr) || Serialized(from_pretty) != written) {
    return "pretty output does not read back the same: " + Serialized(first, true, 2);
  }
  return {};
}

}  // namespace xml_round_trip
