// Feeds arbitrary bytes to FM_XMLNode::Load and checks that the tree read writes out as a
// document that reads back unchanged, and that Load's two readers make the same of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "XmlReadersAgree.h"
#include "XmlRoundTripCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* const bytes = reinterpret_cast<const char*>(data);
  for (const std::string& fault : {xml_round_trip::Check(bytes, size), xml_readers::Check(bytes, size)}) {
    if (!fault.empty()) {
      std::fprintf(stderr, "%s\n", fault.c_str());
      std::abort();
    }
  }
  return 0;
}
