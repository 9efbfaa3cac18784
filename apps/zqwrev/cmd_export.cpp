// zqwrev export: the client's review document as XML, as the family store holds it but with
// the stored form's bars turned back into double quotes: Windows-1252 bytes under their
// ISO-8859-1 declaration. With --utf8, and always for a terminal (whose reader could not read
// those bytes), the text is converted to UTF-8 and the declaration says so; a terminal also
// sees control characters as \xNN. With --raw, the stored bytes exactly as they are (bars, zero
// bytes and all), for repairing a damaged document.
#include <cstdio>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "StoredDocument.h"
#include "TextOutput.h"

namespace zqwcli {
namespace {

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

bool write_all(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

CommandAction define_export(CLI::App& command) {
  struct Options {
    ClientOptions client;
    bool raw = false;
    bool utf8 = false;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command, /*with_plan=*/false);
  command.add_flag("--raw", options->raw, "print the stored bytes as they are (no line feed added)");
  command.add_flag("--utf8", options->utf8, "convert to UTF-8 and declare it (always so at a terminal)");
  return [options](Host&) {
    const StoredBytes stored = ReadStoredBytes(options->client);
    if (!stored.error.empty()) return Fail(stored.error);
    if (options->raw) {
      if (!write_all(stored.bytes)) return Fail("cannot write the document to standard output");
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
    const bool terminal = IsTerminal(stdout);
    if (terminal || options->utf8) {
      const std::string declared = declared_utf8(text);
      text = terminal ? WithVisibleControls(declared, LineBreaks::Kept) : Utf8(declared);
    }
    text += '\n';
    if (!write_all(text)) return Fail("cannot write the document to standard output");
    return 0;
  };
}

}  // namespace

ZQW_COMMAND(export, "Print the client's review document as XML", define_export);

}  // namespace zqwcli
