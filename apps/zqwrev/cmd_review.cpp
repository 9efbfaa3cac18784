// zqwrev review: the host's review window. The review list of a client's plan opens with its
// go-to action on; the host then goes to the chosen field, removes every tag after its
// question, or does nothing when the list was closed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "ReviewListTexts.h"
#include "ReviewSession.h"
#include "TagRemoval.h"
#include "zqwrev.h"

namespace zqwcli {
namespace {

constexpr int kReviewListTemplate = 2025;

// A file name as a text of the input script.
std::string script_text(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Makes the input script capture the dialog at its first wait, before the host's own script
// (from --script / ZQW_SCRIPT) plays. False with `error` set when that script cannot be read.
bool capture_first(const std::string& png, std::string& error) {
  std::string script = "capture " + script_text(png) + "\n";
  if (const char* path = std::getenv("ZQW_SCRIPT"); path != nullptr && *path != '\0') {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = std::string("cannot read the script ") + path;
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script += text.str();
  }
  char parse_error[512] = "";
  if (!ZqwSetInputScript(script.c_str(), parse_error, sizeof parse_error)) {
    error = parse_error;
    return false;
  }
  return true;
}

CommandAction define_review(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string heading;
    std::string png;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  command.add_option("--heading", options->heading, "the list's heading (default: one naming the client)");
  command.add_option("--png", options->png, "capture the dialog to this PNG file once it is shown");
  return [options](Host& host) {
    ReviewSession session(options->client, host.UserCode());
    if (session.load_result() != 0) return Fail("could not load the client's review document");
    if (!options->png.empty()) {
      std::string error;
      std::error_code ignored;
      std::filesystem::remove(options->png, ignored);
      if (!capture_first(options->png, error)) return Fail("review: " + error);
    }

    ReviewListTexts texts = MakeReviewListTexts(options->client, options->heading);
    cReviewList list(kReviewListTemplate);
    list.SetData(&session.context(), &texts.heading, &texts.title);
    const INT_PTR result = list.DoModal();
    if (!options->png.empty() && !std::filesystem::exists(options->png))
      return Fail("review: the dialog was not captured to " + options->png);

    switch (result) {
      case IDOK:
        if (list.GetCurrentForm()[0] == '\0') {
          std::printf("no row was chosen\n");
        } else {
          std::printf("go to form %s, table %d, table instance %d, section type %d, field %d, line %d\n",
                      list.GetCurrentForm(), list.GetCurrentTable(), list.GetCurrentTableInst(),
                      list.GetCurrentSectionType(), list.GetCurrentField(), list.GetCurrentLine());
        }
        return 0;
      case kReviewListRemoveAll: return RemoveTagsAfterQuestion(host, options->client, "");
      case IDCANCEL: return 0;
      default: return Fail("the review list could not be shown");
    }
  };
}

}  // namespace
ZQW_COMMAND(review, "Open a client's review list, go to a tag or remove them all", define_review);
}  // namespace zqwcli
