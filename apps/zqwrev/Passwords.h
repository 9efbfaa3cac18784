// Passwords reach the command line from a file, from standard input or from the terminal
// (asked without echo), never from its arguments, where every local user could read them in
// the process list. A password is a text like any other: UTF-8 from outside, kept and hashed
// as Windows-1252, so it is the same password the suite's own login would check.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace zqwcli {

// A text wiped from memory when it goes.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string text) : text_(std::move(text)) {}
  Secret(Secret&& other) noexcept;
  Secret& operator=(Secret&& other) noexcept;
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret();

  const std::string& text() const { return text_; }

 private:
  void Wipe();
  std::string text_;
};

// Where one password comes from; nothing given: the terminal, when there is one.
struct PasswordSource {
  std::string file;         // the first line of this file
  bool from_stdin = false;  // the first line of standard input
  bool prompt = false;      // asked at the terminal (for a new password: twice)

  bool given() const { return !file.empty() || from_stdin || prompt; }
};

// Adds --<stem>-file FILE and --<stem>-stdin, and with `with_prompt` --<stem>-prompt, to
// `command`; `whose` says whose password it is in the help ("the new user's password").
void AddPasswordOptions(CLI::App& command, const std::string& stem, PasswordSource& source, const std::string& whose,
                        bool with_prompt);

// Keeps `name` known to `command` only to refuse it with a pointer to `instead`: a script
// that still passes a password as an argument stops instead of storing it.
void RefusePasswordArgument(CLI::App& command, const std::string& name, const std::string& instead);

struct PasswordRequest {
  const char* prompt = "Password: ";  // UTF-8, written to standard error
  bool confirm = false;               // ask twice at the terminal and compare
  bool terminal_by_default = false;   // with no source given, ask when standard input is a terminal
};

// The password, in Windows-1252. nullopt with `error` set when none could be had: no source and
// no terminal, an unreadable file, an empty standard input, a character Windows-1252 lacks, or
// two different answers to a confirmed prompt.
std::optional<Secret> ReadPassword(const PasswordSource& source, const PasswordRequest& request, std::string* error);

}  // namespace zqwcli
