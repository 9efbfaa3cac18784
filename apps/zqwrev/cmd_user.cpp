// zqwrev user: the users of the data folder's security file.
#include <cstdio>

#include "Command.h"
#include "Host.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwcli {
namespace {

CommandAction define_user(CLI::App& command) {
  command.require_subcommand(1);
  struct Options {
    std::string code;
    std::string name;
    unsigned rights = 0;
    std::string password;
  };
  auto options = std::make_shared<Options>();
  CLI::App* add = command.add_subcommand("add", "Add a user to the security file");
  add->add_option("code", options->code, "the user code (1 to 5 characters)")->required();
  add->add_option("--name", options->name, "the display name")->required();
  add->add_option("--rights", options->rights, "the rights mask (1024: may delete review tags)")->capture_default_str();
  add->add_option("--password", options->password, "the password (stored only as a salted digest)");
  CLI::App* show = command.add_subcommand("show", "Show a user's name and rights");
  show->add_option("code", options->code, "the user code")->required();
  return [options, add, show](Host& host) {
    const std::string folder = host.DataFolder();
    if (add->parsed()) {
      if (auto result = zqwutil::AddUser(folder, options->code, options->name, options->rights, options->password);
          !result)
        return Fail(result.error());
      std::printf("added user %s (%s), rights %u\n", options->code.c_str(), options->name.c_str(), options->rights);
      return 0;
    }
    if (show->parsed()) {
      const auto user = zqwutil::FindUser(folder, options->code);
      if (!user) return Fail("no user '" + options->code + "' in " + zqwutil::SecurityFilePath(folder));
      std::printf("user %s\nname: %s\nrights: %u%s\n", user->code.c_str(), user->name.c_str(), user->rights,
                  (user->rights & 1024u) ? " (may delete review tags)" : "");
      return 0;
    }
    return Fail("user: no subcommand given");
  };
}

}  // namespace
ZQW_COMMAND(user, "Manage the users of the security file", define_user);
}  // namespace zqwcli
