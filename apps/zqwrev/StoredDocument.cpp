/*
 * Reads a client's stored review document as raw bytes, and tells whether a stored form would
 * load. Reading opens the family handle, fetches the bytes with a second try for a long document,
 * and releases the handle again. The check works on a copy with bars turned into quotes, and the
 * first test that fails gives the reason; cheap tests on the bytes come before the XML load.
 */
#include "StoredDocument.h"

#include <cstring>
#include <vector>

#include "host/zqwflat.h"

namespace zqwcli {
namespace {

constexpr const char* kReviewVariable = "ZQFIELDREVIEW";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

}  // namespace

StoredBytes ReadStoredBytes(const ClientOptions& client) {
  StoredBytes read;
  int status = 0;
  ZQFHANDLE family = ZQFlat_GetFamHandle(client.family, client.selector, 0, &status);
  if (family == nullptr) {
    read.error = std::string("the family store could not be opened: ") + ZQFlat_LastErrorText();
    return read;
  }
  std::vector<char> buffer(64 * 1024);
  int size = 0;
  int result =
      ZQFlat_GetVarBytes(family, client.client, kReviewVariable, buffer.data(), static_cast<int>(buffer.size()), &size);
  // The failed call has put the needed length in size, so one retry with that length is enough
  // unless the document grows in between; then the error is reported.
  if (result == ZQFLAT_ERR_TOO_LARGE && size > 0) {
    buffer.resize(static_cast<std::size_t>(size));
    result = ZQFlat_GetVarBytes(family, client.client, kReviewVariable, buffer.data(), size, &size);
  }
  if (result != ZQFLAT_OK) read.error = std::string("the family store could not be read: ") + ZQFlat_LastErrorText();
  else read.bytes.assign(buffer.data(), static_cast<std::size_t>(size));
  ZQFlat_ReleaseFamHandle(family, 0, &status);
  return read;
}

std::string WhyNotALoadableDocument(const std::string& stored) {
  if (const std::size_t zero = stored.find('\0'); zero != std::string::npos)
    return "it holds a zero byte at offset " + std::to_string(zero);
  if (stored.size() > kLongestDocument)
    return "it has " + std::to_string(stored.size()) + " characters, more than " + std::to_string(kLongestDocument);
  std::string text = stored;
  for (char& c : text)
    if (c == '|') c = '"';
  if (text.compare(0, kDeclaration.size(), kDeclaration) != 0)
    return "it does not begin with the line <?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?> and a line feed";
  FM_XMLNode root;
  const char* error_at = nullptr;
  int error_code = 0;
  const bool loaded = root.Load(text.c_str(), &error_at, &error_code);
  if (!loaded || error_code != 0) {
    // The copy swaps bars one byte for one, so an offset into it is also the offset in the stored
    // bytes.
    const std::size_t offset = error_at != nullptr ? static_cast<std::size_t>(error_at - text.c_str()) : 0;
    return "it does not load whole: the XML is broken near byte " + std::to_string(offset);
  }
  if (std::strcmp(root.GetXmlTag(), "cli") != 0 && std::strcmp(root.GetXmlTag(), "plan") != 0)
    return std::string("its root element is <") + root.GetXmlTag() + ">, not <cli>";
  return std::string();
}

}  // namespace zqwcli
