// zqwrev export: the client's review document as XML, as the family store holds it but with
// the stored form's bars turned back into double quotes.
#include <cstdio>
#include <vector>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "host/zqwflat.h"

namespace zqwcli {
namespace {

constexpr int kDocumentCapacity = 50000;

CommandAction define_export(CLI::App& command) {
  auto client = std::make_shared<ClientOptions>();
  client->AddTo(command, /*with_plan=*/false);
  return [client](Host&) {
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
    std::fputs(text.data(), stdout);
    std::fputc('\n', stdout);
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(export, "Print the client's review document as XML", define_export);
}  // namespace zqwcli
