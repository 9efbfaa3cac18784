// The help texts of the program and of each command. A command's options are defined only
// when its word is met on the command line, so each command's --help must still list them,
// and the program's --help must still list every command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandRunner.h"

namespace {

// One expected help text. The command is pasted in front of " --help" as it stands, so it may be
// two words, as in "user add". The summary must match the help's first line exactly.
struct CommandHelp {
  std::string command;
  std::string summary;
  // Each item is looked for as two spaces, the item and one space, so it must be spelled as the
  // help's left column shows it: "-h,--help" as a whole, not "--help". Commands with no option of
  // their own use that item.
  std::vector<std::string> lists;  // options (or subcommands) its help names
};

// Built once, on the first call, and shared by the test of each command's help and the test of the
// program's help. A new command needs a row here to be tested: neither test notices a command that
// the table lacks.
const std::vector<CommandHelp>& commands() {
  static const std::vector<CommandHelp> table = {
      {"card", "Draw the drawing test card to PNG and/or PDF", {"--png", "--pdf", "--dialog", "--list"}},
      {"counts", "Count a client's review tags by state", {"--client", "--family", "--selector", "--json"}},
      {"delete", "Delete a client's review tags, after confirmation", {"--client", "--answer"}},
      {"demo", "Run the demo on a fresh data folder", {"-h,--help"}},
      {"export", "Print the client's review document as XML", {"--client", "--raw", "--utf8"}},
      {"forms", "Build forms files", {"-h,--help"}},
      {"import", "Store a review document as the client's, after checking it", {"--client", "--family", "--selector"}},
      {"init",
       "Create a data folder: setup file, sample forms file, security file",
       {"--return-type", "--year", "--footer", "--forms", "--store", "--new-password-file",
        "--master-password-prompt"}},
      {"list", "List every review tag of a plan", {"--client", "--plan", "--format", "--dialog", "--heading"}},
      {"note",
       "Open the note window of a field and store what it gives back",
       {"--form", "--field", "--line", "--png"}},
      {"page", "Show the most pressing review state of a form page", {"--client", "--plan", "--form"}},
      {"report", "Print a client's review list to a PDF file", {"--client", "--heading", "--pdf"}},
      {"review", "Open a client's review list, go to a tag or remove them all", {"--client", "--heading", "--png"}},
      {"show",
       "Show the review tag of a field",
       {"--client", "--plan", "--form", "--table", "--table-instance", "--section", "--field", "--line"}},
      {"tag", "Set the review state and note of a field", {"--form", "--field", "--line", "--state", "--note"}},
      {"user", "Manage the users of the security file", {"add", "show"}},
      {"version", "Print the program's version", {"-h,--help"}},
  };
  return table;
}

class HelpText : public CommandRunnerTest {
 protected:
  // Returns void because ASSERT macros need that. A failed one leaves only this helper, so the
  // caller's loop goes on to its next spelling.
  static void expect_program_help(const CommandOutcome& run);
};

TEST_F(HelpText, EachCommandsHelpStartsWithItsSummaryAndListsItsOptions) {
  for (const CommandHelp& help : commands()) {
    SCOPED_TRACE(help.command);
    const CommandOutcome run = zqwrev(help.command + " --help");
    EXPECT_EQ(run.code, 0) << run.err;
    // rfind from position 0 can match only at the very start. The line feed makes the summary the
    // whole first line, not just its beginning.
    EXPECT_EQ(run.out.rfind(help.summary + "\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(" " + help.command + " [OPTIONS]"), std::string::npos) << run.out;
    // The spaces on both sides keep a longer name from standing in for a shorter one: "--format"
    // does not satisfy "--form", nor "--table-instance" "--table".
    for (const std::string& option : help.lists)
      EXPECT_NE(run.out.find("  " + option + " "), std::string::npos) << option << " missing from\n" << run.out;
  }
}

// Only the command named on the command line is made; where none is, the help lists them all.
TEST_F(HelpText, TheProgramsHelpListsEveryCommandButNoneOfTheirOptions) {
  // Global options may stand before or after the request for help, and the full command list must
  // still come out.
  for (const char* asked : {"--help", "-h", "--user ab1 --help", "--help --store x.db"}) {
    SCOPED_TRACE(asked);
    expect_program_help(zqwrev(asked));
  }
}

TEST_F(HelpText, AnUnknownCommandIsNamed) {
  // The unknown word comes first in one row, and after a global option with its value in the
  // other.
  for (const char* args : {"shwo --client 1", "--user ab1 frobnicate"}) {
    SCOPED_TRACE(args);
    const CommandOutcome run = zqwrev(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("unknown command '"), std::string::npos) << run.err;
  }
}

void HelpText::expect_program_help(const CommandOutcome& run) {
  ASSERT_EQ(run.code, 0) << run.err;
  for (const CommandHelp& help : commands()) {
    // Anchored to the start of a line, since command names also occur inside summaries: "review"
    // is in the summary of counts, among others.
    const std::size_t at = run.out.find("\n  " + help.command + " ");
    ASSERT_NE(at, std::string::npos) << help.command << " missing from\n" << run.out;
    // The match begins on a line feed, so the search for the line's end starts one further on;
    // from `at` itself it would find that same line feed and leave an empty line to check.
    const std::size_t line_end = run.out.find('\n', at + 1);
    EXPECT_NE(run.out.substr(at, line_end - at).find(help.summary), std::string::npos) << help.command;
  }
  for (const char* global : {"--home", "--user", "--store", "--password-file", "--password-stdin"})
    EXPECT_NE(run.out.find(global), std::string::npos) << global;
  // An option of a single command showing up here would mean that the commands' options were
  // defined although no command was named.
  for (const char* own : {"--client", "--field", "--state", "--footer", "--answer"})
    EXPECT_EQ(run.out.find(own), std::string::npos) << own << " is a command's option, not the program's";
}

TEST_F(HelpText, ANestedCommandsHelpListsItsArgumentsAndOptions) {
  // "code" is an argument given by position, not an option, but the help lists it in the same
  // column, so the same match finds it.
  const std::vector<CommandHelp> nested = {
      {"user add", "Add a user to the security file", {"code", "--name", "--rights", "--new-password-prompt"}},
      {"user show", "Show a user's name and rights", {"code"}},
  };
  for (const CommandHelp& help : nested) {
    SCOPED_TRACE(help.command);
    const CommandOutcome run = zqwrev(help.command + " --help");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind(help.summary + "\n", 0), 0u) << run.out;
    for (const std::string& item : help.lists)
      EXPECT_NE(run.out.find("  " + item + " "), std::string::npos) << item << " missing from\n" << run.out;
  }
}

// Each command knows only its own options: another command's option is refused, naming it.
TEST_F(HelpText, AnotherCommandsOptionIsRefused) {
  struct Case {
    std::string args;
    std::string named;
  };
  // Each option is real but belongs elsewhere: --state to tag, --footer to init, --answer to
  // delete.
  const std::vector<Case> cases = {
      {"show --client 1 --form F --field 1 --state suspect", "--state"},
      {"counts --client 1 --footer ZQ", "--footer"},
      {"list --client 1 --answer yes", "--answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const CommandOutcome run = zqwrev(c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
}

}  // namespace
