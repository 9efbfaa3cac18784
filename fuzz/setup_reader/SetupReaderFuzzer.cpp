// libFuzzer target: the host's setup-file session and the module's settings reader over
// arbitrary setup-file bytes.
#include "SetupReaderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setup_reader_input::Run(data, size);
  return 0;
}
