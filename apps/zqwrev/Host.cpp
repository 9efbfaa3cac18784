#include "Host.h"

#include <cstdlib>
#include <unistd.h>

#include "afx/resources.h"
#include "host/zqwUtil.h"
#include "zqwres/HostResources.h"

namespace zqwcli {

namespace {

void set_env_if_given(const char* name, const std::string& value) {
  if (!value.empty()) setenv(name, value.c_str(), 1);
}

}  // namespace

Host::Host(HostSettings settings) : settings_(std::move(settings)) {}

void Host::Apply() {
  set_env_if_given("ZQW_HOME", settings_.home);
  set_env_if_given("ZQW_USER", settings_.user);
  set_env_if_given("ZQW_PRINT_TO", settings_.pdf);
  set_env_if_given("ZQW_SCRIPT", settings_.script);
  AfxSetAppName("zqwrev");
  AfxSetResourceHandle(ZqwHostResources());
}

std::string Host::DataFolder() const {
  char buffer[260];
  GetLongDataPath(0, buffer, sizeof buffer);
  return buffer;
}

std::string Host::UserCode() const {
  if (const char* user = std::getenv("ZQW_USER"); user != nullptr && *user != '\0') return user;
  if (const char* login = getlogin(); login != nullptr) return login;
  if (const char* user = std::getenv("USER"); user != nullptr) return user;
  return "?";
}

}  // namespace zqwcli
