// zqwrev delete: the host's delete command for a client's review tags. The module asks which
// tags to delete; the answer comes from --answer, or from the person at the terminal.
#include <cstdio>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "TerminalAnswers.h"
#include "TextOutput.h"
#include "zqwrev.h"

namespace zqwcli {
namespace {

constexpr short kDeleteRight = 1024;

CommandAction define_delete(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string answer;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command, /*with_plan=*/false);
  command.add_option("--answer", options->answer, "answer the question without asking: ok, cancel, yes or no")
      ->check(CLI::IsMember({"ok", "cancel", "yes", "no"}));
  return [options](Host& host) {
    if (!bHasSecurityAccess(kDeleteRight))
      return Fail("user '" + Utf8(host.UserCode()) + "' lacks the right to delete review tags (right 1024)", 3);
    const size_t asked_before = ZqwMessageBoxCount();
    AnswerScope answers(options->answer);
    std::string user = host.UserCode();
    ReviewTags_DeleteForInfo(static_cast<int>(options->client.client), static_cast<int>(options->client.family),
                             options->client.selector, 0, Host::UserCodeArgument(user));
    if (ZqwMessageBoxCount() == asked_before) {
      std::printf("client %ld has no review tags to delete\n", options->client.client);
      return 0;
    }
    const ZQW_MESSAGE_BOX_RECORD asked = ZqwMessageBoxAt(ZqwMessageBoxCount() - 1);
    // A person at the terminal has just read the question; a fixed answer shows it here.
    if (!options->answer.empty()) std::printf("%s\n", Shown(asked.text, LineBreaks::Kept).c_str());
    std::printf("answer: %s\n", AnswerName(asked.answer));
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(delete, "Delete a client's review tags, after confirmation", define_delete);
}  // namespace zqwcli
