// zqwrev import: stores a review document a person repaired (or kept) as the client's, after
// checking that the review module will read it whole. The value it replaces is kept in a file
// of its own first, so that nothing is lost for good.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "StoredDocument.h"
#include "host/zqwflat.h"
#include "zqwutil/ReplacedValues.h"

namespace zqwcli {
namespace {

// Writes refused because another user wrote in between are tried again this many times.
constexpr int kImportAttempts = 10;

CommandAction define_import(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string file;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command, /*with_plan=*/false);
  command.add_option("file", options->file, "the document: XML as export prints it, or the stored bytes")->required();
  return [options](Host& host) {
    std::ifstream in(options->file, std::ios::binary);
    if (!in) return Fail("cannot read " + options->file);
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail("cannot read " + options->file);
    // A line feed that ends the file is the one export prints after the document.
    if (!stored.empty() && stored.back() == '\n' && stored.size() > 45) stored.pop_back();
    for (char& c : stored)
      if (c == '"') c = '|';
    if (stored.empty()) return Fail(options->file + " is empty; nothing was stored");
    if (const std::string why = WhyNotALoadableDocument(stored); !why.empty())
      return Fail(options->file + " was not stored: " + why);
    const long client = options->client.client;
    for (int attempt = 1; attempt <= kImportAttempts; ++attempt) {
      const StoredBytes old = ReadStoredBytes(options->client);
      if (!old.error.empty()) return Fail(old.error);
      std::string kept_at;
      if (!old.bytes.empty() && old.bytes != stored) {
        if (const auto kept = zqwutil::KeepReplacedValue(host.DataFolder(), client, old.bytes, &kept_at); !kept)
          return Fail("nothing was stored: the document it would replace could not be kept: " + kept.error());
      }
      int status = 0;
      ZQFHANDLE family = ZQFlat_GetFamHandle(options->client.family, options->client.selector, 0, &status);
      if (family == nullptr)
        return Fail(std::string("the family store could not be opened: ") + ZQFlat_LastErrorText());
      const int result = ZQFlat_SetVarValue(family, client, "ZQFIELDREVIEW", stored.c_str());
      const std::string why = ZQFlat_LastErrorText();
      ZQFlat_ReleaseFamHandle(family, 1, &status);
      if (result == ZQFLAT_ERR_CONFLICT) {
        if (!kept_at.empty()) std::remove(kept_at.c_str());  // read again, kept again
        continue;
      }
      if (result != ZQFLAT_OK) return Fail("the document could not be stored: " + why);
      std::printf("client %ld: review document stored (%zu characters)\n", client, stored.size());
      if (!kept_at.empty()) std::printf("the document it replaced is kept in %s\n", kept_at.c_str());
      return 0;
    }
    return Fail("the document could not be stored: other users changed the client's review document at every one of " +
                std::to_string(kImportAttempts) + " attempts");
  };
}

}  // namespace
ZQW_COMMAND(import, "Store a review document as the client's, after checking it", define_import);
}  // namespace zqwcli
