#include "Host.h"

#include <cstdio>
#include <cstdlib>

#include <filesystem>

#include "afx/resources.h"
#include "host/ModuleInit.h"
#include "host/zqwUtil.h"
#include "win/input.h"
#include "zqwres/HostResources.h"
#include "zqwutil/ErrorLogWatch.h"
#include "zqwutil/SecurityUsers.h"
#include "zqwutil/SetupFileBuilder.h"

namespace zqwcli {

namespace {

void set_env_if_given(const char* name, const std::string& value) {
  if (!value.empty()) setenv(name, value.c_str(), 1);
}

}  // namespace

Host::Host(HostSettings settings) : settings_(std::move(settings)) {}

Host::~Host() = default;

void Host::Apply() {
  set_env_if_given("ZQW_HOME", settings_.home);
  set_env_if_given("ZQW_USER", settings_.user);
  set_env_if_given("ZQW_PRINT_TO", settings_.pdf);
  set_env_if_given("ZQW_SCRIPT", settings_.script);
  set_env_if_given("ZQW_STORE", settings_.store);
  zqwutil::SetUnwrittenLinesToStandardError(false);
  AfxSetAppName("zqwrev");
  AfxSetResourceHandle(ZqwHostResources());
  // A dialog or question whose script ran out says so, rather than ending silently.
  ZqwSetInputReportsToStderr(TRUE);
  // The forms reader traces each file it opens. Our standard output is the command's, so the
  // trace goes to standard error when asked for (ZQW_TRACE=1), and nowhere otherwise.
  const char* trace = std::getenv("ZQW_TRACE");
  ZqwSetTraceFile(trace != nullptr && *trace == '1' ? stderr : nullptr);
}

bool Host::StartModule() {
  start_error_.clear();
  const std::string folder = DataFolder();
  if (folder.empty()) {
    const char* home = std::getenv("ZQW_HOME");
    start_error_ = "the data folder's path is longer than 259 bytes: " + std::string(home != nullptr ? home : "");
    return false;
  }
  const std::string path = folder + zqwutil::kSetupFileName;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    start_error_ = "cannot look at the setup file " + path + ": " + error.message();
    return false;
  }
  if (!std::filesystem::exists(status)) return false;
  auto session = std::make_unique<zqwutil::SetupFileSession>();
  if (const auto opened = session->Open(path); !opened.ok()) {
    start_error_ = "cannot read the setup file " + path + ": " + opened.error();
    return false;
  }
  setup_ = std::move(session);
  InitZQWRevDLL(setup_->record());
  return true;
}

int Host::Finish(int exit_code) {
  const std::vector<std::string> unwritten = zqwutil::TakeUnwrittenLines();
  if (exit_code == 0)
    for (const std::string& line : unwritten) std::fprintf(stderr, "zqwrev error: %s", line.c_str());
  return exit_code;
}

std::string Host::DataFolder() const {
  char buffer[260];
  GetLongDataPath(0, buffer, sizeof buffer);
  return buffer;
}

std::string Host::UserCode() const {
  // The same rule as the rights check, so the user that `init` records is the one asked about.
  return zqwutil::CurrentUserCode();
}

}  // namespace zqwcli
