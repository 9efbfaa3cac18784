#include "TagRemoval.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "Command.h"
#include "Host.h"
#include "TerminalAnswers.h"
#include "TextOutput.h"
#include "zqwrev.h"

namespace zqwcli {

namespace {

constexpr short kDeleteRight = 1024;

// Whether the person at the terminal answers (and so has read) the question: only without a
// fixed answer and without an input script, at a terminal.
bool terminal_answers(const std::string& fixed_answer) {
  const char* script = std::getenv("ZQW_SCRIPT");
  return fixed_answer.empty() && (script == nullptr || *script == '\0') && isatty(STDIN_FILENO) != 0;
}

}  // namespace

int RemoveTagsAfterQuestion(Host& host, const ClientOptions& client, const std::string& fixed_answer) {
  if (!bHasSecurityAccess(kDeleteRight))
    return Fail("user '" + Utf8(host.UserCode()) + "' lacks the right to delete review tags (right 1024)", 3);
  const size_t asked_before = ZqwMessageBoxCount();
  AnswerScope answers(fixed_answer);
  std::string user = host.UserCode();
  ReviewTags_DeleteForInfo(static_cast<int>(client.client), static_cast<int>(client.family), client.selector, 0,
                           Host::UserCodeArgument(user));
  if (ZqwMessageBoxCount() == asked_before) {
    std::printf("client %ld has no review tags to delete\n", client.client);
    return 0;
  }
  const ZQW_MESSAGE_BOX_RECORD asked = ZqwMessageBoxAt(ZqwMessageBoxCount() - 1);
  // A person at the terminal has just read the question; any other answer shows it here.
  if (!terminal_answers(fixed_answer)) std::printf("%s\n", Shown(asked.text, LineBreaks::Kept).c_str());
  std::printf("answer: %s\n", AnswerName(asked.answer));
  return 0;
}

}  // namespace zqwcli
