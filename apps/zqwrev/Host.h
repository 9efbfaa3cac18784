// The command line plays the suite: it applies the host settings (data folder, user, print
// file, input script), makes the host's resources the application's, and starts the module
// the way the suite would before any command reaches it.
#pragma once

#include <string>

namespace zqwcli {

struct HostSettings {
  std::string home;    // --home / ZQW_HOME
  std::string user;    // --user / ZQW_USER
  std::string pdf;     // --pdf / ZQW_PRINT_TO
  std::string script;  // --script / ZQW_SCRIPT
};

class Host {
 public:
  explicit Host(HostSettings settings);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Makes the settings the process's environment, so the host libraries and the platform see
  // them; called once, before the command runs.
  void Apply();

  const HostSettings& settings() const { return settings_; }
  // The data folder, with its final separator.
  std::string DataFolder() const;
  // The current user's code.
  std::string UserCode() const;

 private:
  HostSettings settings_;
};

}  // namespace zqwcli
