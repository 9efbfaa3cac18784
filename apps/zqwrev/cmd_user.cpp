// zqwrev user: the users of the data folder's security file.
#include <cstdio>

#include "Command.h"
#include "Host.h"
#include "Options.h"
#include "Passwords.h"
#include "TextOutput.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwcli {
namespace {

// Written out by hand, so it must change together with the options that define_user makes from
// "new-password"; the prompt is named because with_prompt is true there.
constexpr const char* kNewPasswordOptions = "--new-password-prompt, --new-password-file FILE or --new-password-stdin";

// Runs during parsing, when main's parser meets the word "user"; the action it returns runs later,
// once main has started the host and logged in.
CommandAction define_user(CLI::App& command) {
  command.require_subcommand(1);
  // Both subcommands bind their code argument to the same field, which works because the parser
  // demands exactly one of them.
  struct Options {
    std::string code;
    std::string name;
    unsigned rights = 0;
    PasswordSource password;
  };
  // The parser writes through references into this object after define_user has returned, so it
  // lives on the heap and the returned action shares ownership of it.
  auto options = std::make_shared<Options>();
  CLI::App* add = command.add_subcommand("add", "Add a user to the security file");
  AddUserCodeOption(*add, "code", options->code, "the user code (1 to 5 characters)")->required();
  AddTextOption(*add, "--name", options->name, "the display name")->required();
  AddIntegerOption(*add, "--rights", options->rights,
                   "the rights mask (1024: may delete review tags); at most the rights of the user who adds")
      ->capture_default_str();
  AddPasswordOptions(*add, "new-password", options->password, "the new user's password (default: none)",
                     /*with_prompt=*/true);
  RefusePasswordArgument(*add, "--password", kNewPasswordOptions);
  CLI::App* show = command.add_subcommand("show", "Show a user's name and rights");
  AddUserCodeOption(*show, "code", options->code, "the user code")->required();
  return [options, add, show](Host& host) {
    const std::string folder = host.DataFolder();
    if (add->parsed()) {
      // A user hands on no right they do not hold themselves, or anyone could make a user
      // with every right and act as them.
      const std::string adder = host.UserCode();
      // The mask keeps only the bits asked for that the adder lacks: with 1024 held and 1025 asked
      // for, 1 is left and the command ends with code 3.
      if (const auto own = zqwutil::FindUser(folder, adder); own && (options->rights & ~own->rights) != 0)
        return Fail("user '" + Utf8(adder) + "' holds rights " + std::to_string(own->rights) +
                        " and cannot hand on rights " + std::to_string(options->rights & ~own->rights),
                    3);
      Secret password;
      // Comes after the rights check, so a refused add never asks for a password. With no password
      // option given, the text stays empty and the user is added without one.
      if (options->password.given()) {
        PasswordRequest request;
        request.prompt = "New user's password: ";
        request.confirm = true;
        std::string error;
        std::optional<Secret> read = ReadPassword(options->password, request, &error);
        if (!read) return Fail(error, 2);
        password = std::move(*read);
      }
      if (auto result = zqwutil::AddUser(folder, options->code, options->name, options->rights, password.text());
          !result)
        return Fail(MessageText(result.error()));
      std::printf("added user %s (%s), rights %u%s\n", Shown(options->code).c_str(), Shown(options->name).c_str(),
                  options->rights, password.text().empty() ? "" : ", with a password");
      return 0;
    }
    if (show->parsed()) {
      const auto user = zqwutil::FindUser(folder, options->code);
      if (!user) return Fail("no user '" + Utf8(options->code) + "' in " + zqwutil::SecurityStoreName(folder));
      // Tests the single bit, so 1025 also gets the note.
      std::printf("user %s\nname: %s\nrights: %u%s\n", Shown(user->code).c_str(), Shown(user->name).c_str(),
                  user->rights, (user->rights & 1024u) ? " (may delete review tags)" : "");
      return 0;
    }
    // The parser already rejects a missing subcommand; this return covers the path where neither
    // was parsed.
    return Fail("user: no subcommand given");
  };
}

}  // namespace
ZQW_COMMAND(user, "Manage the users of the security file", define_user);
}  // namespace zqwcli
