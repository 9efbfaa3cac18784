#include "Passwords.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "Options.h"

namespace zqwcli {
namespace {

constexpr std::size_t kLongestPassword = 4096;

// The terminal's settings while echo is off, for the signal handler to put back.
termios g_saved_terminal{};
volatile std::sig_atomic_t g_echo_off = 0;

void restore_terminal_and_reraise(int signal_number) {
  if (g_echo_off != 0) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_terminal);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Echo off for as long as it lives; also put back when the process is interrupted meanwhile.
class EchoOff {
 public:
  EchoOff() {
    if (::tcgetattr(STDIN_FILENO, &g_saved_terminal) != 0) return;
    termios quiet = g_saved_terminal;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    quiet.c_lflag |= ECHONL;  // the Enter still moves to the next line
    for (int s : kSignals) previous_[index(s)] = std::signal(s, restore_terminal_and_reraise);
    g_echo_off = 1;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) g_echo_off = 0;
  }
  ~EchoOff() {
    if (g_echo_off != 0) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_terminal);
    g_echo_off = 0;
    for (int s : kSignals) std::signal(s, previous_[index(s)]);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
  static std::size_t index(int s) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
      if (kSignals[i] == s) return i;
    return 0;
  }
  void (*previous_[std::size(kSignals)])(int) = {};
};

// One line from the descriptor, byte by byte so nothing after it is taken from a shared
// standard input; without its line feed (and a carriage return before it). False at once at
// the end of the input, or when the line is longer than any password.
bool read_line(int fd, Secret& line, std::string* error) {
  std::string text;
  bool any = false;
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = std::strerror(errno);
      Secret wipe(std::move(text));
      return false;
    }
    if (n == 0) break;
    any = true;
    if (c == '\n') break;
    if (text.size() >= kLongestPassword) {
      if (error) *error = "the password is longer than " + std::to_string(kLongestPassword) + " bytes";
      Secret wipe(std::move(text));
      return false;
    }
    text += c;
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (!any) {
    if (error) *error = "nothing to read";
    return false;
  }
  line = Secret(std::move(text));
  return true;
}

// Echo goes off before the prompt shows, so nothing typed at it is ever echoed.
bool ask(const char* prompt, Secret& answer, std::string* error) {
  EchoOff quiet;
  std::fputs(prompt, stderr);
  std::fflush(stderr);
  return read_line(STDIN_FILENO, answer, error);
}

}  // namespace

Secret::Secret(Secret&& other) noexcept : text_(std::move(other.text_)) { other.Wipe(); }

Secret& Secret::operator=(Secret&& other) noexcept {
  if (this != &other) {
    Wipe();
    text_ = std::move(other.text_);
    other.Wipe();
  }
  return *this;
}

Secret::~Secret() { Wipe(); }

void Secret::Wipe() {
  if (!text_.empty()) ::explicit_bzero(text_.data(), text_.size());
  text_.clear();
}

void AddPasswordOptions(CLI::App& command, const std::string& stem, PasswordSource& source, const std::string& whose,
                        bool with_prompt) {
  CLI::Option* file = command.add_option("--" + stem + "-file", source.file, whose + ": the first line of FILE");
  CLI::Option* in =
      command.add_flag("--" + stem + "-stdin", source.from_stdin, whose + ": the first line of standard input");
  file->excludes(in);
  if (with_prompt) {
    CLI::Option* prompt = command.add_flag("--" + stem + "-prompt", source.prompt,
                                           whose + ": asked at the terminal, twice, without echo");
    prompt->excludes(file)->excludes(in);
  }
}

void RefusePasswordArgument(CLI::App& command, const std::string& name, const std::string& instead) {
  command
      .add_option_function<std::string>(
          name,
          [name, instead](const std::string&) {
            throw CLI::ValidationError(
                name, "passwords are not taken as arguments, which other users can read; use " + instead);
          },
          "not taken: use " + instead)
      ->group("");  // hidden from the help
}

std::optional<Secret> ReadPassword(const PasswordSource& source, const PasswordRequest& request, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<Secret> {
    if (error) *error = why;
    return std::nullopt;
  };
  Secret raw;
  std::string why;
  if (!source.file.empty()) {
    const int fd = ::open(source.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot read the password file " + source.file + ": " + std::strerror(errno));
    const bool read = read_line(fd, raw, &why);
    ::close(fd);
    if (!read) return fail("the password file " + source.file + ": " + why);
  } else if (source.from_stdin) {
    if (!read_line(STDIN_FILENO, raw, &why)) return fail("no password on standard input: " + why);
  } else if (source.prompt || (request.terminal_by_default && ::isatty(STDIN_FILENO) == 1)) {
    if (::isatty(STDIN_FILENO) != 1) return fail("a password can be asked only at a terminal");
    if (!ask(request.prompt, raw, &why)) return fail("no password given: " + why);
    if (request.confirm) {
      Secret again;
      if (!ask("Again, to confirm: ", again, &why)) return fail("no password given: " + why);
      if (again.text() != raw.text()) return fail("the two passwords differ");
    }
  } else {
    return fail("no password given");
  }
  // The character is not named: it is part of a secret.
  std::optional<std::string> converted = TextFromOutside(raw.text(), nullptr);
  if (!converted) return fail("the password holds a character Windows-1252 lacks, or is not UTF-8");
  return Secret(std::move(*converted));
}

}  // namespace zqwcli
