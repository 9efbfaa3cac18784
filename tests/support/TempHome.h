// A temporary data folder for one test: $ZQW_HOME points at it while the object lives, and it
// is removed with everything in it afterwards. Tests never touch the user's data folder.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zqw-test.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    if (const char* old = std::getenv("ZQW_HOME")) previous_ = old;
    setenv("ZQW_HOME", path_.c_str(), 1);
  }
  ~TempHome() {
    if (previous_) setenv("ZQW_HOME", previous_->c_str(), 1);
    else unsetenv("ZQW_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};
