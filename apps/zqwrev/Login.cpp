#include "Login.h"

#include <cstdlib>

#include "Host.h"
#include "Options.h"
#include "TextOutput.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwcli {
namespace {

struct NamedUser {
  std::string code;  // Windows-1252; empty: no user
  int exit_code = 0;
};

NamedUser name_user(const std::string& option_code) {
  if (!option_code.empty()) return {option_code};
  std::string error;
  if (const char* setting = std::getenv("ZQW_USER"); setting != nullptr && *setting != '\0') {
    std::optional<std::string> code = UserCodeFromOutside(setting, "ZQW_USER", &error);
    if (!code) return {"", Fail(error, 2)};
    return {*code};
  }
  // The login name, found the way the host libraries find it.
  const std::string login = zqwutil::CurrentUserCode();
  if (login.empty()) return {};
  std::optional<std::string> code = UserCodeFromOutside(login, "the login name", &error);
  if (!code) return {"", Fail(error + " (name a user with --user CODE or ZQW_USER)", 2)};
  return {*code};
}

}  // namespace

int LogIn(Host& host, UserAccess access, const std::string& option_code, const PasswordSource& password) {
  if (access == UserAccess::None) return 0;
  const NamedUser user = name_user(option_code);
  if (user.exit_code != 0) return user.exit_code;
  if (user.code.empty()) ::unsetenv("ZQW_USER");
  else ::setenv("ZQW_USER", user.code.c_str(), 1);
  if (access == UserAccess::Named) return 0;

  const std::string folder = host.DataFolder();
  if (zqwutil::SecurityAdmitsEveryone(folder)) return 0;  // the single local user
  // The security file's path, or the server that keeps the office's users.
  const std::string security_file = zqwutil::SecurityStoreName(folder);
  if (user.code.empty())
    return Fail("no user is named, and " + security_file + " admits only its users: give --user CODE or set ZQW_USER",
                kLoginRefused);
  // A security file that cannot be read admits nobody; say that, not that the user is unknown.
  const zqwutil::LoginRecord record = zqwutil::ReadLoginRecord(folder, user.code);
  if (!record.readable) return Fail(record.readable.error(), kLoginRefused);
  const std::string shown = Utf8(user.code);
  if (!record.user) return Fail("user '" + shown + "' is not a user of " + security_file, kLoginRefused);
  switch (record.password) {
    case zqwutil::PasswordState::kNone: return 0;
    case zqwutil::PasswordState::kSet: break;
    case zqwutil::PasswordState::kUnknownUser:
      return Fail("user '" + shown + "' is not a user of " + security_file, kLoginRefused);
    case zqwutil::PasswordState::kDamaged:
      // No password could match it; asking for one would only end in "wrong password".
      return Fail("the password record of user '" + shown + "' in " + security_file +
                      " is damaged: it admits nobody until the user is added again",
                  kLoginRefused);
  }

  const std::string prompt = "Password for " + shown + ": ";
  PasswordRequest request;
  request.prompt = prompt.c_str();
  request.terminal_by_default = true;
  std::string error;
  std::optional<Secret> given = ReadPassword(password, request, &error);
  if (!given)
    return Fail("user '" + shown + "' has a password: " + error +
                    " (give it at the terminal, with --password-file FILE or with --password-stdin)",
                kLoginRefused);
  if (!zqwutil::VerifyPassword(folder, user.code, given->text()))
    return Fail("wrong password for user '" + shown + "'", kLoginRefused);
  return 0;
}

}  // namespace zqwcli
