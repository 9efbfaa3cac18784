// zqwrev delete: the host's delete command for a client's review tags. The module asks which
// tags to delete; the answer comes from --answer, or from the person at the terminal.
#include "ClientOptions.h"
#include "Command.h"
#include "TagRemoval.h"

namespace zqwcli {
namespace {

CommandAction define_delete(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string answer;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command, /*with_plan=*/false);
  command.add_option("--answer", options->answer, "answer the question without asking: ok, cancel, yes or no")
      ->check(CLI::IsMember({"ok", "cancel", "yes", "no"}));
  return [options](Host& host) { return RemoveTagsAfterQuestion(host, options->client, options->answer); };
}

}  // namespace
ZQW_COMMAND(delete, "Delete a client's review tags, after confirmation", define_delete);
}  // namespace zqwcli
