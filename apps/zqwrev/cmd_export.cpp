// zqwrev export: the client's review document as XML, as the family store holds it but with
// the stored form's bars turned back into double quotes; with --raw, the stored bytes exactly
// as they are (bars, zero bytes and all), for repairing a damaged document.
#include <cstdio>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "StoredDocument.h"

namespace zqwcli {
namespace {

CommandAction define_export(CLI::App& command) {
  struct Options {
    ClientOptions client;
    bool raw = false;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command, /*with_plan=*/false);
  command.add_flag("--raw", options->raw, "print the stored bytes as they are (no line feed added)");
  return [options](Host&) {
    const StoredBytes stored = ReadStoredBytes(options->client);
    if (!stored.error.empty()) return Fail(stored.error);
    if (options->raw) {
      if (std::fwrite(stored.bytes.data(), 1, stored.bytes.size(), stdout) != stored.bytes.size() ||
          std::fflush(stdout) != 0)
        return Fail("cannot write the document to standard output");
      return 0;
    }
    if (stored.bytes.empty()) {
      std::fprintf(stderr, "zqwrev: client %ld has no review tags\n", options->client.client);
      return 0;
    }
    if (stored.bytes.size() > kLongestDocument)
      return Fail("the stored review document has " + std::to_string(stored.bytes.size()) +
                  " bytes, more than 49,999; see zqwrev export --raw");
    if (const std::size_t zero = stored.bytes.find('\0'); zero != std::string::npos)
      return Fail("the stored review document holds a zero byte at offset " + std::to_string(zero) +
                  "; see zqwrev export --raw");
    std::string text = stored.bytes;
    for (char& c : text)
      if (c == '|') c = '"';
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      return Fail("cannot write the document to standard output");
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(export, "Print the client's review document as XML (--raw: the stored bytes)", define_export);
}  // namespace zqwcli
