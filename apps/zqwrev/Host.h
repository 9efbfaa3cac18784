// The command line plays the suite: it applies the host settings (data folder, user, print
// file, input script), makes the host's resources the application's, and starts the module
// the way the suite would before any command reaches it.
#pragma once

#include <memory>
#include <string>

namespace zqwutil {
class SetupFileSession;
}

namespace zqwcli {

struct HostSettings {
  std::string home;    // --home / ZQW_HOME
  std::string user;    // --user / ZQW_USER
  std::string pdf;     // --pdf / ZQW_PRINT_TO
  std::string script;  // --script / ZQW_SCRIPT
  std::string store;   // --store / ZQW_STORE: family.db of the data folder, another SQLite file or a server URI
};

class Host {
 public:
  explicit Host(HostSettings settings);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Makes the settings the process's environment, so the host libraries and the platform see
  // them, and makes the host's resources the application's; called once, before the command.
  void Apply();
  // Starts the module as the suite does: opens the data folder's setup file and hands the
  // host setup record to InitZQWRevDLL. A data folder without a setup file (not made with
  // `zqwrev init`) leaves the module with its default settings; false then. False too, with
  // start_error() saying why, when the data folder cannot be used at all: its path is longer
  // than the host's 259 bytes, or its setup file cannot be looked at or read.
  bool StartModule();
  const std::string& start_error() const { return start_error_; }

  // Ends the command with its exit code. Error-log lines that the log file could not take
  // are held while the command runs (a failing command says its cause in its one line);
  // after a command that succeeded they go to standard error, so none is lost.
  int Finish(int exit_code);

  const HostSettings& settings() const { return settings_; }
  // The data folder, with its final separator.
  std::string DataFolder() const;
  // The current user's code, in Windows-1252; empty when no user can be named (Login.h).
  std::string UserCode() const;
  // The same as the module's calls take it: a writable text, or null for no user.
  static char* UserCodeArgument(std::string& code) { return code.empty() ? nullptr : code.data(); }

 private:
  HostSettings settings_;
  std::unique_ptr<zqwutil::SetupFileSession> setup_;  // open for as long as the module runs
  std::string start_error_;
};

}  // namespace zqwcli
