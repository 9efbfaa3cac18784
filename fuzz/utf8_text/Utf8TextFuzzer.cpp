// Any bytes as a UTF-8 text: the conversion either fails, naming a fault inside the text, or
// gives a Windows-1252 text that converts back to exactly the input; and any bytes as a
// Windows-1252 text come back from UTF-8 unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zqwtext/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zqw::text::ConversionError error;
  if (const std::optional<std::string> converted = zqw::text::Utf8ToCp1252(bytes, &error)) {
    if (zqw::text::Cp1252ToUtf8(*converted) != bytes) std::abort();
  } else {
    if (error.offset >= size) std::abort();
    (void)error.Message();
  }
  const std::optional<std::string> back = zqw::text::Utf8ToCp1252(zqw::text::Cp1252ToUtf8(bytes));
  if (!back || *back != bytes) std::abort();
  (void)zqw::text::Utf8OrCp1252ToCp1252(bytes);
  return 0;
}
