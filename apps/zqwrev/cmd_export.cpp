// zqwrev export: the client's review document as XML, as the family store holds it but with
// the stored form's bars turned back into double quotes: Windows-1252 bytes under their
// ISO-8859-1 declaration. With --utf8, and always for a terminal (whose reader could not read
// those bytes), the text is converted to UTF-8 and the declaration says so; a terminal also
// sees control characters as \xNN.
#include <cstdio>
#include <vector>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "TextOutput.h"
#include "host/zqwflat.h"

namespace zqwcli {
namespace {

constexpr int kDocumentCapacity = 50000;

// The text with the encoding its XML declaration names changed to UTF-8.
std::string declared_utf8(std::string text) {
  if (text.rfind("<?xml", 0) != 0) return text;
  const std::size_t end = text.find("?>");
  const std::size_t encoding = text.find("encoding=\"", 0);
  if (end == std::string::npos || encoding == std::string::npos || encoding > end) return text;
  const std::size_t value = encoding + 10;
  const std::size_t close = text.find('"', value);
  if (close == std::string::npos || close > end) return text;
  return text.replace(value, close - value, "UTF-8");
}

CommandAction define_export(CLI::App& command) {
  auto client = std::make_shared<ClientOptions>();
  client->AddTo(command, /*with_plan=*/false);
  auto utf8 = std::make_shared<bool>(false);
  command.add_flag("--utf8", *utf8, "convert to UTF-8 and declare it (always so at a terminal)");
  return [client, utf8](Host&) {
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(client->family, client->selector, 0, &status);
    if (family == nullptr) return Fail("the family store could not be opened");
    std::vector<char> text(kDocumentCapacity, '\0');
    const int result = ZQFlat_GetVarValue(family, client->client, "ZQFIELDREVIEW", text.data(), kDocumentCapacity);
    ZQFlat_ReleaseFamHandle(family, 0, &status);
    if (result == ZQFLAT_ERR_TOO_LARGE) return Fail("the stored review document is larger than 49,999 bytes");
    if (result != ZQFLAT_OK) return Fail("the family store could not be read");
    if (text[0] == '\0') {
      std::fprintf(stderr, "zqwrev: client %ld has no review tags\n", client->client);
      return 0;
    }
    for (char* p = text.data(); *p != '\0'; ++p)
      if (*p == '|') *p = '"';
    const bool terminal = IsTerminal(stdout);
    if (terminal || *utf8) {
      const std::string declared = declared_utf8(text.data());
      const std::string shown = terminal ? WithVisibleControls(declared, LineBreaks::Kept) : Utf8(declared);
      std::fputs(shown.c_str(), stdout);
    } else {
      std::fputs(text.data(), stdout);
    }
    std::fputc('\n', stdout);
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(export, "Print the client's review document as XML", define_export);
}  // namespace zqwcli
