// Feeds arbitrary bytes to FM_XMLNode::Load and checks that the tree read writes out as a
// document that reads back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "XmlRoundTripCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = xml_round_trip::Check(reinterpret_cast<const char*>(data), size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
