// Runs the real zqwrev program for a test: with pipes for standard input, output and error,
// or on a pseudo-terminal, where a person would sit.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "ReachableProgram.h"

struct ZqwrevRun {
  int code = -1;
  std::string out;
  std::string err;
};

// What the process gets besides its arguments.
struct ZqwrevSetup {
  std::string home;
  std::vector<std::pair<std::string, std::string>> env;  // set, after ZQW_USER is cleared
  std::vector<std::string> unset;                        // removed from the environment
  std::string input;                                     // standard input
  int uid = -1;                                          // run as this user and group id (needs root)
};

namespace zqwrev_process {

inline void exec_zqwrev(const ZqwrevSetup& setup, const std::vector<std::string>& args,
                        const ReachableProgram& reachable) {
  if (setup.uid >= 0 && (::setgid(static_cast<gid_t>(setup.uid)) != 0 || ::setuid(static_cast<uid_t>(setup.uid)) != 0))
    ::_exit(126);
  ::unsetenv("ZQW_USER");
  ::setenv("ZQW_HOME", setup.home.c_str(), 1);
  for (const auto& name : setup.unset) ::unsetenv(name.c_str());
  for (const auto& [name, value] : setup.env) ::setenv(name.c_str(), value.c_str(), 1);
  if (!reachable.library_path.empty()) ::setenv("LD_LIBRARY_PATH", reachable.library_path.c_str(), 1);
  std::vector<char*> argv;
  std::string program = reachable.program;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

inline int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zqwrev_process

// With pipes: standard input is `setup.input`, then its end.
inline ZqwrevRun RunZqwrev(const ZqwrevSetup& setup, const std::vector<std::string>& args) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const ReachableProgram& reachable = ProgramReachableBy(setup.uid);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0), ::dup2(out[1], 1), ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    zqwrev_process::exec_zqwrev(setup, args, reachable);
  }
  ::close(in[0]), ::close(out[1]), ::close(err[1]);
  // The input is small: it fits the pipe before the program reads it.
  if (!setup.input.empty()) (void)!::write(in[1], setup.input.data(), setup.input.size());
  ::close(in[1]);
  ZqwrevRun run;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&run.out, &run.err};
  int open_count = 2;
  while (open_count > 0) {
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 4096> buffer;
      const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        into[i]->append(buffer.data(), static_cast<size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  run.code = zqwrev_process::wait_for(pid);
  return run;
}

// On a pseudo-terminal: everything the program writes (output and error alike) is the
// screen. Each time the screen so far ends with a prompt of `answers`, its answer is typed;
// whether the terminal echoed at that moment is recorded.
struct TerminalRun {
  int code = -1;
  std::string screen;
  std::vector<bool> echo_when_asked;
};

inline TerminalRun RunZqwrevOnTerminal(const ZqwrevSetup& setup, const std::vector<std::string>& args,
                                       const std::vector<std::pair<std::string, std::string>>& answers = {}) {
  int master = -1;
  const ReachableProgram& reachable = ProgramReachableBy(setup.uid);
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) zqwrev_process::exec_zqwrev(setup, args, reachable);
  TerminalRun run;
  if (pid < 0) return run;
  size_t next = 0;
  size_t seen = 0;  // the screen up to here has been looked at for a prompt
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    // A guard against a program that waits for an answer this test does not give.
    if (::poll(&fd, 1, 20000) <= 0) break;
    std::array<char, 4096> buffer;
    const ssize_t n = ::read(master, buffer.data(), buffer.size());
    if (n <= 0) break;  // EIO once the program has closed the terminal
    run.screen.append(buffer.data(), static_cast<size_t>(n));
    if (next < answers.size()) {
      const size_t at = run.screen.find(answers[next].first, seen);
      if (at != std::string::npos) {
        seen = at + answers[next].first.size();
        termios settings{};
        ::tcgetattr(master, &settings);
        run.echo_when_asked.push_back((settings.c_lflag & ECHO) != 0);
        const std::string typed = answers[next].second + "\n";
        (void)!::write(master, typed.data(), typed.size());
        ++next;
      }
    }
  }
  ::close(master);
  run.code = zqwrev_process::wait_for(pid);
  return run;
}
