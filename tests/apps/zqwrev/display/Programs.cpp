/*
 * Starts programs with posix_spawn and follows them to their end. RunToEnd builds a Child, waits
 * for it and reads back its output; a caller that must act while the program runs keeps a Child of
 * its own. Output goes through files, not pipes, so a child that writes a lot never blocks because
 * nobody reads. Running, Wait and the destructor share reaped_: once waitpid has collected the
 * child, its pid may belong to another process and must not be signalled again.
 */
#include "Programs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FileBytes.h"

extern char** environ;

namespace {

std::atomic<int> g_serial{0};

}  // namespace

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // A changed name is left out of the inherited copy, so the new value below does not stand
    // beside the old one. With {"DISPLAY", ""} nothing is added back and the variable is gone.
    if (changes.count(name) == 0) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (!value.empty()) env.push_back(name + "=" + value);
  return env;
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = dir + "/" + name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& folder) {
  // Numbered per process, so children sharing a folder do not overwrite each other's output files.
  const int serial = ++g_serial;
  out_path_ = folder + "/child" + std::to_string(serial) + ".out";
  err_path_ = folder + "/child" + std::to_string(serial) + ".err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args, vars;
  // The arrays only borrow the strings' memory, which argv and env hold until the spawn returns.
  // posix_spawn does not search PATH, so argv[0] has to be a path already.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
  vars.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &files, nullptr, args.data(), vars.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&files);
}

Child::~Child() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool Child::Running() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    reaped_ = true;
    // A child ended by a signal has no exit code; it gets 128 plus the signal number, so SIGABRT
    // (6) gives 134.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

std::optional<int> Child::Wait(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Running()) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      reaped_ = true;
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The loop also ends at once for a child that never started; reaped_ tells that from a real
  // exit.
  if (!reaped_) return std::nullopt;
  return code_;
}

std::string Child::Out() const { return ReadFileBytes(out_path_); }
std::string Child::Err() const { return ReadFileBytes(err_path_); }

std::optional<std::string> RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                    const std::string& folder, std::chrono::milliseconds limit) {
  Child child(argv, env, folder);
  if (!child.started()) return std::nullopt;
  const std::optional<int> code = child.Wait(limit);
  if (!code || *code != 0) return std::nullopt;
  return child.Out();
}
