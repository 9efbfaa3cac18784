// Who the command line acts as. The current user is named by --user, else ZQW_USER, else the
// login name; with none of them, by no one (the module then records "?"). When the data
// folder has a security file, the user must be one it knows and, when their record has a
// password, must give it; a folder without a security file is run by its single local user,
// who holds every right.
#pragma once

#include <string>

#include "Command.h"
#include "Passwords.h"

namespace zqwcli {

class Host;

// Exit codes of a refused login: 2 for a user code that is not one (too long...), 3 for a
// user the security file does not know or a password wrong or missing.
inline constexpr int kLoginRefused = 3;

// Settles the current user for a command of `access` and makes the process's ZQW_USER its
// Windows-1252 code (unset for no user), so the host libraries' rights checks ask about the
// same user. `option_code` is the --user value (Windows-1252, checked), empty when not given.
// 0 when the command may run; otherwise the exit code, the reason printed on standard error.
int LogIn(Host& host, UserAccess access, const std::string& option_code, const PasswordSource& password);

}  // namespace zqwcli
