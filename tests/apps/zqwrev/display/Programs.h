// Programs the display tests run as a person's desktop would: zqwrev itself, Xvfb, xdotool and
// xwd, each a real process with an environment of its own, ended by the test if it lingers.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The environment of this process with some variables set and some removed (empty value).
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes);

// The full path of a program on PATH, or empty when it is not installed.
std::string FindProgram(const std::string& name);

class Child {
 public:
  // Starts `argv` with `env`; standard input is /dev/null, standard output and error go to
  // files in `folder` (read them with Out() / Err()).
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& folder);
  ~Child();  // kills the child if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit code once the child ended within `limit`; nullopt (and the child killed) if not.
  std::optional<int> Wait(std::chrono::milliseconds limit);
  bool Running();
  std::string Out() const;
  std::string Err() const;

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int code_ = -1;
  std::string out_path_, err_path_;
};

// Runs a program to its end (at most `limit`) and gives its standard output; nullopt when it
// failed or did not end.
std::optional<std::string> RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                    const std::string& folder,
                                    std::chrono::milliseconds limit = std::chrono::seconds(20));
