#include "DemoOutputs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "Command.h"
#include "DialogInput.h"
#include "Host.h"
#include "TextOutput.h"

namespace zqwcli {

namespace {

// Runs the registered command `words[0]` with the options that follow, as the command line
// would; nullopt when no such command is registered in this program.
std::optional<int> run_command(Host& host, const std::vector<std::string>& words) {
  for (const CommandEntry& entry : CommandRegistry::All()) {
    if (entry.name != words.front()) continue;
    CLI::App command{entry.summary, entry.name};
    CommandAction action = entry.define(command);
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    try {
      command.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
      return Fail(entry.name + ": " + e.what(), 2);
    }
    return action(host);
  }
  return std::nullopt;
}

// Runs a command with its dialog played by `script` (written into the data folder).
std::optional<int> run_with_script(Host& host, const std::string& script_path, const std::string& script,
                                   const std::vector<std::string>& words) {
  std::ofstream(script_path, std::ios::binary) << script;
  setenv("ZQW_SCRIPT", script_path.c_str(), 1);
  std::optional<int> code = run_command(host, words);
  unsetenv("ZQW_SCRIPT");
  return code;
}

}  // namespace

int WriteDemoOutputs(Host& host, long client) {
  const std::string folder = host.DataFolder();
  const std::string id = std::to_string(client);
  const std::string list_png = folder + "review-list.png";
  const std::string note_png = folder + "review-note.png";
  const std::string report_pdf = folder + "review-report.pdf";
  int missing = 0;
  // The reviewer looks at them: rev holds every right, so remove-all is on.
  const std::string user = host.UserCode();
  setenv("ZQW_USER", "rev", 1);
  auto made = [&missing](const char* what, const std::string& path, std::optional<int> code) {
    if (!code) {
      std::printf("%-22s not made: this program has no command for it\n", what);
    } else if (*code != 0 || !std::filesystem::exists(path)) {
      std::printf("%-22s not made (see the message above)\n", what);
      ++missing;
    } else {
      std::printf("%-22s %s\n", what, ShownPath(path).c_str());
    }
  };

  // The list with its second row chosen, so the go-to button is on; then closed.
  std::remove(list_png.c_str());
  made("review list:", list_png,
       run_with_script(host, folder + "review-list.script",
                       "click 2088@120,80\ncapture " + ScriptQuoted(list_png) + "\nkey esc\n",
                       {"review", "--client", id}));

  // The note window of the suspect donation receipt, closed without a change.
  std::remove(note_png.c_str());
  made("note window:", note_png,
       run_with_script(host, folder + "review-note.script", "key esc\n",
                       {"note", "--client", id, "--form", "F10", "--table", "2", "--table-instance", "1", "--section",
                        "6", "--field", "3", "--line", "2", "--png", note_png}));

  made("review report:", report_pdf, run_command(host, {"report", "--client", id, "--pdf", report_pdf}));
  // Back to the demo's own user; none stays none.
  if (user.empty()) unsetenv("ZQW_USER");
  else setenv("ZQW_USER", user.c_str(), 1);
  return missing;
}

}  // namespace zqwcli
