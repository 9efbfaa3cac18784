// Keeps the process's working directory across a call that may move it: remembered when the
// object is made, made current again when it goes (drive and folder alike on a system with
// drive letters). A directory that can no longer be entered is logged and left.
#pragma once

#include <filesystem>

class ScopedWorkingDirectory {
 public:
  ScopedWorkingDirectory();
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path remembered_;
};
