// zqwrev: the command-line host. Global options name the host settings; each subcommand is
// defined in its own file and registered with the command registry.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>

#include "Command.h"
#include "Host.h"
#include "Login.h"
#include "Options.h"
#include "Passwords.h"

namespace zqwcli {

namespace {
// Filled by the static registrations of the command files, before main() runs.
std::vector<CommandEntry>& registered_commands() {
  static std::vector<CommandEntry> entries;
  return entries;
}
}  // namespace

bool CommandRegistry::Add(std::string name, std::string summary, CommandDefinition define, UserAccess access) {
  registered_commands().push_back({std::move(name), std::move(summary), std::move(define), access});
  return true;
}

const std::vector<CommandEntry>& CommandRegistry::All() { return registered_commands(); }

// The first word of the command line that is neither an option nor a global option's value:
// the command asked for. The global options take a value, but for the one flag.
const char* CommandWord(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.rfind("-", 0) != 0) return argv[i];
    if (word.find('=') == std::string_view::npos && word != "--password-stdin") ++i;
  }
  return nullptr;
}

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "zqwrev: %s\n", message.c_str());
  return code;
}

}  // namespace zqwcli

int main(int argc, char** argv) {
  using namespace zqwcli;
  CLI::App app{"zqwrev: review tags on the fields of a client's return"};
  app.require_subcommand(1);
  HostSettings settings;
  app.add_option("--home", settings.home, "the host's data folder (default $ZQW_HOME, else ./zqw-data)");
  AddUserCodeOption(app, "--user", settings.user, "the current user's code (default $ZQW_USER, else the login name)");
  app.add_option("--pdf", settings.pdf, "the file the print dialog prints to (default $ZQW_PRINT_TO)");
  app.add_option("--script", settings.script, "input script for dialogs and message boxes (default $ZQW_SCRIPT)");
  app.add_option("--store", settings.store,
                 "the family store: a postgresql:// URI (no password in it: passfile=FILE) or an SQLite file "
                 "(default $ZQW_STORE, else family.db of the data folder)");
  PasswordSource password;
  AddPasswordOptions(app, "password", password, "the current user's password (default: asked at the terminal)",
                     /*with_prompt=*/false);

  struct Action {
    CommandAction run;
    UserAccess access;
  };
  std::map<CLI::App*, Action> actions;
  auto entries = CommandRegistry::All();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  // Only the command that runs needs its options: each is defined when the parser meets its
  // word, before it reads the words after it (its own options and --help). The program's help
  // lists the commands by name and summary only, and is printed only where no command is
  // named: when the command word names a command, that command is the only one made.
  const char* const word = CommandWord(argc, argv);
  const bool named_known =
      word != nullptr && std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.name == word; });
  for (const CommandEntry& entry : entries) {
    if (named_known && entry.name != word) continue;
    CLI::App* command = app.add_subcommand(entry.name, entry.summary);
    command->preparse_callback([&actions, &entry, command](std::size_t) {
      actions[command] = {entry.define(*command), entry.access};
    });
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, naming what was wrong; an unknown word where the command should be is named.
    if (word != nullptr && !named_known)
      return Fail("unknown command '" + std::string(word) + "' (see zqwrev --help)", 2);
    return Fail(std::string(e.what()) + " (see --help)", 2);
  }

  Host host(settings);
  host.Apply();
  if (!host.StartModule() && !host.start_error().empty()) return Fail(host.start_error());
  for (auto& [command, action] : actions) {
    if (!command->parsed()) continue;
    if (const int refused = LogIn(host, action.access, settings.user, password); refused != 0) return refused;
    return host.Finish(action.run(host));
  }
  return Fail("no command given");
}
