// Runs the command-line host as a person would: a real process on a temporary data folder,
// checked by its exit code, standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "TempHome.h"

struct CommandOutcome {
  int code = -1;
  std::string out;
  std::string err;
};

class CommandRunnerTest : public ::testing::Test {
 protected:
  // Runs `command` (a shell-quoted text) with its output captured.
  static CommandOutcome RunShell(const std::string& command, const std::string& err_file) {
    CommandOutcome run;
    FILE* pipe = popen((command + " 2>'" + err_file + "' </dev/null").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* f = std::fopen(err_file.c_str(), "r")) {
      while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0) run.err.append(buffer.data(), n);
      std::fclose(f);
    }
    return run;
  }

  // Runs zqwrev with `args` in the temporary data folder as `user`.
  CommandOutcome zqwrev(const std::string& args, const std::string& user = "ab1") {
    return RunShell("ZQW_USER=" + user + " " + ZQWREV_CLI + " --home '" + home_.path().string() + "' " + args,
                    home_.file("stderr.txt"));
  }

  // Writes an input script into the data folder; the option that plays it.
  std::string Script(const std::string& name, const std::string& steps) {
    const std::string path = home_.file(name);
    std::ofstream(path) << steps;
    return "--script '" + path + "'";
  }

  TempHome home_;
};
