// libFuzzer target: the forms reader over arbitrary forms-file bytes.
#include "FormsReaderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  forms_reader_input::Run(data, size);
  return 0;
}
