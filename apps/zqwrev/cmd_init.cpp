// zqwrev init: a new data folder with a setup file, a sample forms file and a security file;
// zqwrev forms build: a forms file from a readable description.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Command.h"
#include "Host.h"
#include "Options.h"
#include "Passwords.h"
#include "TextOutput.h"
#include "zqwflat/StoreLocation.h"
#include "zqwutil/DataFolderInit.h"
#include "zqwutil/FormsFileBuilder.h"

namespace zqwcli {
namespace {

// Handed to RefusePasswordArgument for a plain --password, so keep it in step with the
// new-password prefix that AddPasswordOptions is given in define_init.
constexpr const char* kNewPasswordOptions = "--new-password-prompt, --new-password-file FILE or --new-password-stdin";

// Registers the options at once and returns the action that runs after parsing; the two share one
// Options through a shared_ptr, which the action keeps alive. The action gathers and checks its
// input first, then makes the server store if one is named, then the data folder, and prints what
// was made last. A failure while reading a password or the forms description therefore leaves
// neither store nor folder behind.
CommandAction define_init(CLI::App& command) {
  struct Options {
    int return_type = 2;
    int year = 2025;
    std::string language = "E";
    std::string footer = "ZQW";
    std::string forms;
    std::string user_name;
    std::string store;
    PasswordSource password;
    PasswordSource master_password;
  };
  auto options = std::make_shared<Options>();
  AddIntegerOption(command, "--return-type", options->return_type, "the return type code")->capture_default_str();
  AddIntegerOption(command, "--year", options->year, "the year setting (selects the forms file)")
      ->capture_default_str();
  command.add_option("--language", options->language, "report language: E English, F French")
      ->capture_default_str()
      ->check(CLI::IsMember({"E", "F"}));
  AddTextOption(command, "--footer", options->footer, "the footer code of the report (at most 4 characters)", 4)
      ->capture_default_str();
  command.add_option("--forms", options->forms, "a forms description file (default: the sample forms)");
  AddTextOption(command, "--name", options->user_name, "the first user's display name (default: the user code)");
  command.add_option("--store", options->store,
                     "set up the family store on the PostgreSQL server this postgresql:// URI names (default: "
                     "$ZQW_STORE when it is one, else family.db of the data folder)");
  AddPasswordOptions(command, "new-password", options->password, "the first user's password (default: none)",
                     /*with_prompt=*/true);
  AddPasswordOptions(command, "master-password", options->master_password,
                     "the security file's master password (default: none)", /*with_prompt=*/true);
  RefusePasswordArgument(command, "--password", kNewPasswordOptions);
  RefusePasswordArgument(command, "--master-password",
                         "--master-password-prompt, --master-password-file FILE or --master-password-stdin");
  return [options](Host& host) {
    zqwutil::DataFolderOptions init;
    // Standard input can feed one password only, so this is settled before either read has
    // consumed any of it.
    if (options->password.from_stdin && options->master_password.from_stdin)
      return Fail("only one password can come from standard input", 2);
    // The code is needed twice: it names the first user, and it stands in for the display name
    // when --name is not given.
    init.user_code = host.UserCode();
    if (init.user_code.empty()) return Fail("no user can be named to be the first user: give --user CODE", 2);
    Secret password, master_password;
    std::string error;
    // One request serves both passwords: confirm stays set and only the prompt changes between
    // them. A password that was not asked for stays a default-constructed Secret, whose text is
    // passed on further down.
    PasswordRequest request;
    request.confirm = true;
    if (options->password.given()) {
      request.prompt = "The first user's password: ";
      std::optional<Secret> read = ReadPassword(options->password, request, &error);
      if (!read) return Fail(error, 2);
      password = std::move(*read);
    }
    if (options->master_password.given()) {
      request.prompt = "The master password: ";
      std::optional<Secret> read = ReadPassword(options->master_password, request, &error);
      if (!read) return Fail(error, 2);
      master_password = std::move(*read);
    }
    init.folder = host.DataFolder();
    init.setup.return_type = options->return_type;
    init.setup.year_setting = options->year;
    // The IsMember check lets only E or F through, so there is a first character to take: "F"
    // becomes 'F'.
    init.setup.report_language = options->language[0];
    init.setup.footer_code = options->footer;
    // Without --forms the description in init is left untouched. With it, the file is read in
    // binary mode, so its bytes reach InitDataFolder without line-ending changes.
    if (!options->forms.empty()) {
      std::ifstream in(options->forms, std::ios::binary);
      if (!in) return Fail("cannot read the forms description " + options->forms);
      std::ostringstream text;
      text << in.rdbuf();
      init.forms_description = text.str();
    }
    init.user_name = options->user_name.empty() ? init.user_code : options->user_name;
    init.user_password = password.text();
    init.master_password = master_password.text();
    // A --store given to init wins over the setting. Only the given one must be a server URI:
    // "--store family.db" ends here with code 2, while a setting that is no server URI passes and
    // simply skips the server step below.
    const std::string store = options->store.empty() ? zqwflat::StoreSetting() : options->store;
    if (!options->store.empty() && !zqwflat::IsServerStore(store))
      return Fail("--store takes a postgresql:// URI; an SQLite file is named by the global --store", 2);
    if (zqwflat::IsServerStore(store)) {
      // The server first: a folder is not left made for a store that cannot be used.
      if (auto result = zqwflat::CreateServerStore(store); !result) return Fail(result.error());
      // Must stay ahead of InitDataFolder, so that code looking up ZQW_STORE from here on finds
      // this URI even when it came from --store. The 1 replaces a value that is already set. The
      // change lasts for this process and its children, not for the shell that started it.
      setenv("ZQW_STORE", store.c_str(), 1);
    }
    // Filled in by InitDataFolder and read only after it succeeds; the report below depends on its
    // paths and flags.
    zqwutil::DataFolderFiles made;
    if (auto result = zqwutil::InitDataFolder(init, &made); !result) return Fail(MessageText(result.error()));
    std::printf("data folder %s\n  setup file     %s\n  forms file     %s\n", init.folder.c_str(),
                made.setup_file.c_str(), made.forms_file.c_str());
    // Three outcomes: the users are in a file of the folder, or on the server with this first user
    // added, or on the server with the users it already had. In the last case, a server with 12
    // users prints "its 12 users kept" and the first user's code is not shown.
    if (!made.security_on_server)
      std::printf("  security file  %s (user %s)\n", made.security_file.c_str(), Shown(init.user_code).c_str());
    else if (made.first_user_added)
      std::printf("  users          on %s (first user %s)\n", made.security_file.c_str(),
                  Shown(init.user_code).c_str());
    else std::printf("  users          on %s (its %lld users kept)\n", made.security_file.c_str(), made.users_kept);
    if (zqwflat::IsServerStore(store)) std::printf("  family store   %s\n", store.c_str());
    return 0;
  };
}

// The action keeps raw pointers to both subcommands and asks them which one was parsed. CLI11's
// parent App owns them, so the action must not outlive command.
CommandAction define_forms(CLI::App& command) {
  // CLI11 takes this as exactly one subcommand, so the failure at the end of the action is only a
  // fallback.
  command.require_subcommand(1);
  CLI::App* build = command.add_subcommand("build", "Build a forms file from a description");
  struct Options {
    std::string description;
    std::string output;
  };
  auto options = std::make_shared<Options>();
  build->add_option("description", options->description, "the description file")->required();
  build->add_option("-o,--output", options->output, "the forms file to write")->required();
  CLI::App* sample = command.add_subcommand("sample", "Print the sample forms description");
  return [options, build, sample](Host&) {
    if (sample->parsed()) {
      const std::string_view text = zqwutil::SampleFormsDescription();
      // A string_view need not end in a zero byte, so the text is written by its length.
      std::fwrite(text.data(), 1, text.size(), stdout);
      return 0;
    }
    if (build->parsed()) {
      if (auto result = zqwutil::BuildFormsFileFromDescription(options->description, options->output); !result)
        return Fail(result.error());
      std::printf("wrote %s\n", options->output.c_str());
      return 0;
    }
    return Fail("forms: no subcommand given");
  };
}

}  // namespace
ZQW_COMMAND_AS(init, "Create a data folder: setup file, sample forms file, security file", define_init,
               UserAccess::Named);
// The action leaves its Host unnamed and unused: it needs no user code or data folder, unlike
// init.
ZQW_COMMAND_AS(forms, "Build forms files", define_forms, UserAccess::None);
}  // namespace zqwcli
