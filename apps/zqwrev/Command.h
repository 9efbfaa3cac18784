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

struct CommandEntry {
  std::string name;
  std::string summary;
  CommandDefinition define;
};

class CommandRegistry {
 public:
  static bool Add(std::string name, std::string summary, CommandDefinition define);
  static const std::vector<CommandEntry>& All();
};

// Registers a command at start-up: ZQW_COMMAND(tag, "Set the review tag of a field", define_tag)
#define ZQW_COMMAND(name, summary, definition) \
  static const bool zqw_command_##name = ::zqwcli::CommandRegistry::Add(#name, summary, definition)

// Prints "zqwrev: <message>" on standard error and returns the exit code.
int Fail(const std::string& message, int code = 1);

}  // namespace zqwcli
