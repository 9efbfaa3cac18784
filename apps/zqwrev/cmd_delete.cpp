// zqwrev delete: the host's delete command for a client's review tags. The module asks which
// tags to delete; the answer comes from --answer, or from the person at the terminal. What
// the module then stored is checked: a deletion the store refused is said, not reported done.
#include <cstdio>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "ReviewSession.h"
#include "TerminalAnswers.h"
#include "host/zqwflat.h"
#include "zqwrev.h"
#include "zqwutil/SecurityFileCheck.h"

namespace zqwcli {
namespace {

constexpr short kDeleteRight = 1024;
// Deletions refused because another user wrote the document meanwhile are asked again.
constexpr int kDeleteAttempts = 20;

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
    if (!bHasSecurityAccess(kDeleteRight)) {
      // A security file that cannot be read grants nothing; say that, not a missing right.
      if (const auto readable = zqwutil::CheckSecurityFileReadable(host.DataFolder()); !readable)
        return Fail(readable.error(), 3);
      return Fail("user '" + host.UserCode() + "' lacks the right to delete review tags (right 1024)", 3);
    }
    std::string user = host.UserCode();
    ClientOptions own_plan = options->client;
    own_plan.plan = "0";
    for (int attempt = 1;; ++attempt) {
      AnswerScope answers(options->answer);  // a fixed answer answers one question
      // The module finds no tags in a document it cannot read; the host says so instead.
      if (ReviewSession probe(own_plan, user); !probe.load_error().empty()) return Fail(probe.load_error());
      const size_t asked_before = ZqwMessageBoxCount();
      const unsigned long logged_before = ErrorLinesLogged();
      ReviewTags_DeleteForInfo(static_cast<int>(options->client.client), static_cast<int>(options->client.family),
                               options->client.selector, 0, user.data());
      const std::string failed = StoreFailureSince(logged_before);
      const bool conflict = ZQFlat_LastErrorCode() == ZQFLAT_ERR_CONFLICT;
      if (ZqwMessageBoxCount() == asked_before) {
        if (!failed.empty()) return Fail("cannot read the review document of client " +
                                         std::to_string(options->client.client) + ": " + failed);
        std::printf("client %ld has no review tags to delete\n", options->client.client);
        return 0;
      }
      const ZQW_MESSAGE_BOX_RECORD asked = ZqwMessageBoxAt(ZqwMessageBoxCount() - 1);
      // A person at the terminal has just read the question; a fixed answer shows it here.
      if (!options->answer.empty() && attempt == 1) std::printf("%s\n", asked.text);
      if (conflict && attempt < kDeleteAttempts) {
        if (options->answer.empty())
          std::printf("another user changed the review tags meanwhile; nothing was deleted, asking again\n");
        continue;
      }
      if (!failed.empty()) {
        const std::string why = conflict ? "other users changed them at every one of " +
                                               std::to_string(kDeleteAttempts) + " attempts"
                                         : failed;
        return Fail("answer " + std::string(AnswerName(asked.answer)) + ", but the review tags of client " +
                    std::to_string(options->client.client) + " were not deleted: " + why);
      }
      std::printf("answer: %s\n", AnswerName(asked.answer));
      return 0;
    }
  };
}

}  // namespace
ZQW_COMMAND(delete, "Delete a client's review tags, after confirmation", define_delete);
}  // namespace zqwcli
