#include "TagRemoval.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "Command.h"
#include "Host.h"
#include "ReviewSession.h"
#include "TerminalAnswers.h"
#include "TextOutput.h"
#include "host/zqwflat.h"
#include "zqwrev.h"
#include "zqwutil/SecurityFileCheck.h"

namespace zqwcli {

namespace {

constexpr short kDeleteRight = 1024;
// Deletions refused because another user wrote the document meanwhile are asked again.
constexpr int kDeleteAttempts = 20;

// Whether the person at the terminal answers (and so has read) the question: only without a
// fixed answer and without an input script, at a terminal.
bool terminal_answers(const std::string& fixed_answer) {
  const char* script = std::getenv("ZQW_SCRIPT");
  return fixed_answer.empty() && (script == nullptr || *script == '\0') && isatty(STDIN_FILENO) != 0;
}

}  // namespace

int RemoveTagsAfterQuestion(Host& host, const ClientOptions& client, const std::string& fixed_answer) {
  if (!bHasSecurityAccess(kDeleteRight)) {
    // A security file that cannot be read grants nothing; say that, not a missing right.
    if (const auto readable = zqwutil::CheckSecurityFileReadable(host.DataFolder()); !readable)
      return Fail(readable.error(), 3);
    return Fail("user '" + Utf8(host.UserCode()) + "' lacks the right to delete review tags (right 1024)", 3);
  }
  std::string user = host.UserCode();
  ClientOptions own_plan = client;
  own_plan.plan = "0";
  for (int attempt = 1;; ++attempt) {
    AnswerScope answers(fixed_answer);  // a fixed answer answers one question
    // The module finds no tags in a document it cannot read; the host says so instead.
    if (ReviewSession probe(own_plan, user); !probe.load_error().empty()) return Fail(probe.load_error());
    const size_t asked_before = ZqwMessageBoxCount();
    const unsigned long logged_before = ErrorLinesLogged();
    ReviewTags_DeleteForInfo(static_cast<int>(client.client), static_cast<int>(client.family), client.selector, 0,
                             Host::UserCodeArgument(user));
    const std::string failed = StoreFailureSince(logged_before);
    const bool conflict = ZQFlat_LastErrorCode() == ZQFLAT_ERR_CONFLICT;
    if (ZqwMessageBoxCount() == asked_before) {
      if (!failed.empty())
        return Fail("cannot read the review document of client " + std::to_string(client.client) + ": " + failed);
      std::printf("client %ld has no review tags to delete\n", client.client);
      return 0;
    }
    const ZQW_MESSAGE_BOX_RECORD asked = ZqwMessageBoxAt(ZqwMessageBoxCount() - 1);
    // A person at the terminal has just read the question; any other answer shows it here.
    if (!terminal_answers(fixed_answer) && attempt == 1)
      std::printf("%s\n", Shown(asked.text, LineBreaks::Kept).c_str());
    if (conflict && attempt < kDeleteAttempts) {
      if (terminal_answers(fixed_answer))
        std::printf("another user changed the review tags meanwhile; nothing was deleted, asking again\n");
      continue;
    }
    if (!failed.empty()) {
      const std::string why =
          conflict ? "other users changed them at every one of " + std::to_string(kDeleteAttempts) + " attempts"
                   : failed;
      return Fail("answer " + std::string(AnswerName(asked.answer)) + ", but the review tags of client " +
                  std::to_string(client.client) + " were not deleted: " + why);
    }
    std::printf("answer: %s\n", AnswerName(asked.answer));
    return 0;
  }
}

}  // namespace zqwcli
