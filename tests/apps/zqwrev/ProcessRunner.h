// Starts zqwrev as real processes on one data folder: one at a time or many at once, each
// with its own standard output and error, its exit code, and optionally another user id or a
// limit on the file size it may write.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ReachableProgram.h"

struct ProcessOutcome {
  int code = -1;  // exit code; -1 when killed by a signal
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::string user = "ab1";  // ZQW_USER
  int run_as_uid = -1;       // another user id for the process (when we are root)
  std::string program;       // a program to run instead of the build's, as it stands
};

class ProcessRunner {
 public:
  explicit ProcessRunner(std::string home) : home_(std::move(home)) {}
  ~ProcessRunner() {
    std::error_code ignored;
    if (scratch_ != "/tmp") std::filesystem::remove_all(scratch_, ignored);
  }
  ProcessRunner(const ProcessRunner&) = delete;
  ProcessRunner& operator=(const ProcessRunner&) = delete;

  // Starts `zqwrev --home HOME ARGS...` without waiting; Wait gives its outcome.
  pid_t Start(const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    const int index = started_++;
    const std::string out = Scratch(index, "out"), err = Scratch(index, "err");
    const ReachableProgram& reachable = ProgramReachableBy(options.run_as_uid);
    const pid_t child = fork();
    if (child == 0) {
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int null_fd = open("/dev/null", O_RDONLY);
      dup2(out_fd, 1);
      dup2(err_fd, 2);
      dup2(null_fd, 0);
      setenv("ZQW_USER", options.user.c_str(), 1);
      if (options.run_as_uid >= 0 &&
          (setgid(static_cast<gid_t>(options.run_as_uid)) != 0 || setuid(static_cast<uid_t>(options.run_as_uid)) != 0))
        _exit(126);
      const std::string& program = options.program.empty() ? reachable.program : options.program;
      if (options.program.empty() && !reachable.library_path.empty())
        setenv("LD_LIBRARY_PATH", reachable.library_path.c_str(), 1);
      std::vector<std::string> words = {program, "--home", home_};
      words.insert(words.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    files_[child] = {out, err};
    return child;
  }

  ProcessOutcome Wait(pid_t child) {
    ProcessOutcome outcome;
    int status = 0;
    waitpid(child, &status, 0);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFileBytes(files_[child].first);
    outcome.err = ReadFileBytes(files_[child].second);
    return outcome;
  }

  ProcessOutcome Run(const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    return Wait(Start(args, options));
  }

 private:
  std::string Scratch(int index, const char* what) const {
    return scratch_ + "/p" + std::to_string(index) + "." + what;
  }
  static std::string MakeScratch() {
    std::string pattern = "/tmp/zqw-procs.XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
  }

  std::string home_;
  std::string scratch_ = MakeScratch();
  int started_ = 0;
  std::map<pid_t, std::pair<std::string, std::string>> files_;
};
