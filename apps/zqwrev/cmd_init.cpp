// zqwrev init: a new data folder with a setup file, a sample forms file and a security file;
// zqwrev forms build: a forms file from a readable description.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Command.h"
#include "Host.h"
#include "zqwutil/DataFolderInit.h"
#include "zqwutil/FormsFileBuilder.h"

namespace zqwcli {
namespace {

CommandAction define_init(CLI::App& command) {
  struct Options {
    int return_type = 2;
    int year = 2025;
    std::string language = "E";
    std::string footer = "ZQW";
    std::string forms;
    std::string user_name;
    std::string password;
    std::string master_password;
  };
  auto options = std::make_shared<Options>();
  command.add_option("--return-type", options->return_type, "the return type code")->capture_default_str();
  command.add_option("--year", options->year, "the year setting (selects the forms file)")->capture_default_str();
  command.add_option("--language", options->language, "report language: E English, F French")
      ->capture_default_str()
      ->check(CLI::IsMember({"E", "F"}));
  command.add_option("--footer", options->footer, "the footer code of the report (at most 4 characters)")
      ->capture_default_str();
  command.add_option("--forms", options->forms, "a forms description file (default: the sample forms)");
  command.add_option("--name", options->user_name, "the first user's display name (default: the user code)");
  command.add_option("--password", options->password, "the first user's password (default: none)");
  command.add_option("--master-password", options->master_password, "the security file's master password");
  return [options](Host& host) {
    zqwutil::DataFolderOptions init;
    init.folder = host.DataFolder();
    init.setup.return_type = options->return_type;
    init.setup.year_setting = options->year;
    init.setup.report_language = options->language[0];
    init.setup.footer_code = options->footer;
    if (!options->forms.empty()) {
      std::ifstream in(options->forms, std::ios::binary);
      if (!in) return Fail("cannot read the forms description " + options->forms);
      std::ostringstream text;
      text << in.rdbuf();
      init.forms_description = text.str();
    }
    init.user_code = host.UserCode();
    init.user_name = options->user_name.empty() ? init.user_code : options->user_name;
    init.user_password = options->password;
    init.master_password = options->master_password;
    zqwutil::DataFolderFiles made;
    if (auto result = zqwutil::InitDataFolder(init, &made); !result) return Fail(result.error());
    std::printf("data folder %s\n  setup file     %s\n  forms file     %s\n  security file  %s (user %s)\n",
                init.folder.c_str(), made.setup_file.c_str(), made.forms_file.c_str(), made.security_file.c_str(),
                init.user_code.c_str());
    return 0;
  };
}

CommandAction define_forms(CLI::App& command) {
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
ZQW_COMMAND(init, "Create a data folder: setup file, sample forms file, security file", define_init);
ZQW_COMMAND(forms, "Build forms files", define_forms);
}  // namespace zqwcli
