// The command line's subcommands. Each command file defines its options on a CLI11
// subcommand and registers itself; main() knows none of them by name.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace zqwcli {

class Host;

// What a command does once its options are parsed: 0 on success; on failure it has printed
// one line on standard error and returns non-zero.
using CommandAction = std::function<int(Host&)>;

// Defines the subcommand's options on `command` and gives the action that runs it.
using CommandDefinition = std::function<CommandAction(CLI::App& command)>;

// Who a command acts as, settled before it runs (Login.h).
enum class UserAccess {
  LoggedIn,  // the current user, logged in: known to the security file, password checked
  Named,     // the current user's code only, nothing checked (init, which makes the file)
  None,      // no user at all (version, card, forms: no data folder involved)
};

struct CommandEntry {
  std::string name;
  std::string summary;
  CommandDefinition define;
  UserAccess access = UserAccess::LoggedIn;
};

class CommandRegistry {
 public:
  static bool Add(std::string name, std::string summary, CommandDefinition define,
                  UserAccess access = UserAccess::LoggedIn);
  static const std::vector<CommandEntry>& All();
};

// Registers a command at start-up: ZQW_COMMAND(tag, "Set the review tag of a field", define_tag).
// Such a command acts as the logged-in user.
#define ZQW_COMMAND(name, summary, definition) \
  static const bool zqw_command_##name = ::zqwcli::CommandRegistry::Add(#name, summary, definition)
// The same for a command that needs less of the user: ZQW_COMMAND_AS(version, ..., UserAccess::None).
#define ZQW_COMMAND_AS(name, summary, definition, access) \
  static const bool zqw_command_##name = ::zqwcli::CommandRegistry::Add(#name, summary, definition, access)

// Prints "zqwrev: <message>" on standard error and returns the exit code.
int Fail(const std::string& message, int code = 1);

}  // namespace zqwcli
