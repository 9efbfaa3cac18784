/*
 * Supplies answers to message boxes for the life of an AnswerScope. A fixed word is queued as one
 * answer; otherwise, when standard input is a terminal, a responder writes the question to
 * standard error and maps the first letter of the typed line to a button code. With neither,
 * nothing is installed.
 */
#include "TerminalAnswers.h"

#include <unistd.h>
#include <cstdio>

#include <windows.h>

#include "TextOutput.h"

namespace zqwcli {

namespace {

int answer_code(const std::string& word) {
  if (word == "ok") return IDOK;
  if (word == "yes") return IDYES;
  if (word == "no") return IDNO;
  // Reached by "cancel" and by a word not listed above, so a misspelt answer cancels.
  return IDCANCEL;
}

}  // namespace

AnswerScope::AnswerScope(const std::string& fixed) {
  if (!fixed.empty()) {
    ZqwQueueMessageBoxAnswer(answer_code(fixed));
    return;
  }
  if (isatty(STDIN_FILENO) == 0) return;
  ZqwSetMessageBoxResponder([](const char* text, const char*, UINT type) {
    const char* choices = "[o]k";
    switch (type & MB_TYPEMASK) {
      case MB_OKCANCEL: choices = "[o]k / [c]ancel"; break;
      case MB_YESNOCANCEL: choices = "[y]es / [n]o / [c]ancel"; break;
      case MB_YESNO: choices = "[y]es / [n]o"; break;
      default: break;
    }
    std::fprintf(stderr, "%s\n%s? ", ForStream(text, stderr, LineBreaks::Kept).c_str(), choices);
    char line[64];
    // End of input cancels, as does an empty line, whose first character is the line feed.
    if (std::fgets(line, sizeof line, stdin) == nullptr) return IDCANCEL;
    switch (line[0]) {
      case 'o':
      case 'O': return IDOK;
      case 'y':
      case 'Y': return IDYES;
      case 'n':
      case 'N': return IDNO;
      default: return IDCANCEL;
    }
  });
}

AnswerScope::~AnswerScope() { ZqwSetMessageBoxResponder(nullptr); }

const char* AnswerName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
  }
}

}  // namespace zqwcli
