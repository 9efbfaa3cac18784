// Answers to the module's questions for one command: a fixed answer given on the command line,
// or else the person at the terminal (when standard input is one), or else none (the question
// is then cancelled).
#pragma once

#include <string>

namespace zqwcli {

class AnswerScope {
 public:
  // fixed: "ok", "cancel", "yes", "no", or empty to ask at the terminal.
  explicit AnswerScope(const std::string& fixed);
  ~AnswerScope();
  AnswerScope(const AnswerScope&) = delete;
  AnswerScope& operator=(const AnswerScope&) = delete;
};

// "OK", "Cancel", "Yes", "No"... for a message box result.
const char* AnswerName(int answer);

}  // namespace zqwcli
