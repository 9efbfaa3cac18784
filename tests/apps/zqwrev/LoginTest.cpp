// Logins: a user whose record has a password gives it at the terminal (without echo), from a
// file or from standard input; passwords never travel as arguments; the data folder and its
// files are the owner's only.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "TempHome.h"
#include "ZqwrevProcess.h"

namespace {

class Login : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(home_.file("ab1.pw"), "first pass\n");
    ASSERT_EQ(0, as("ab1", {"init", "--new-password-file", home_.file("ab1.pw")}).code);
    // The second user's password, with a character beyond ASCII, comes in on standard input.
    ZqwrevRun added = as("ab1",
                         {"--password-file", home_.file("ab1.pw"), "user", "add", "rv2", "--name", "Reviewer",
                          "--rights", "1024", "--new-password-stdin"},
                         "Sécurité 2\n");
    ASSERT_EQ(0, added.code) << added.err;
    WriteFileBytes(home_.file("rv2.pw"), "Sécurité 2\r\n");
    WriteFileBytes(home_.file("wrong.pw"), "Securite 2\n");
    ASSERT_EQ(0, as("ab1", {"--password-stdin", "user", "add", "np3", "--name", "No Password"}, "first pass\n").code);
  }
  ZqwrevRun as(const std::string& user, std::vector<std::string> args, const std::string& input = "") {
    return RunZqwrev({home_.path().string(), {{"ZQW_USER", user}}, {}, input}, args);
  }

  TempHome home_;
};

TEST_F(Login, APasswordIsNeededRightFromAFileOrStandardInput) {
  const std::vector<std::string> list = {"list", "--client", "1"};
  struct Case {
    const char* user;
    std::vector<std::string> before;  // global options
    const char* input;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"rv2", {"--password-file", home_.file("rv2.pw")}, "", 0, ""},
      {"rv2", {"--password-stdin"}, "Sécurité 2\n", 0, ""},
      {"rv2", {"--password-stdin"}, "Sécurité 2", 0, ""},  // no line feed at the end
      {"rv2", {"--password-file", home_.file("wrong.pw")}, "", 3, "wrong password for user 'rv2'"},
      {"rv2", {"--password-stdin"}, "sécurité 2\n", 3, "wrong password"},
      {"rv2", {"--password-stdin"}, "\n", 3, "wrong password"},
      {"rv2", {"--password-stdin"}, "", 3, "no password on standard input"},
      {"rv2", {}, "Sécurité 2\n", 3, "user 'rv2' has a password: no password given"},  // not a terminal
      {"rv2", {"--password-file", home_.file("missing.pw")}, "", 3, "cannot read the password file"},
      {"rv2", {"--password-stdin"}, "snow \u2603\n", 3, "Windows-1252 lacks"},
      {"np3", {}, "", 0, ""},  // a user without a password works as before
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.before;
    args.insert(args.end(), list.begin(), list.end());
    ZqwrevRun result = as(c.user, args, c.input);
    EXPECT_EQ(c.code, result.code) << c.user << " " << c.input << ": " << result.err;
    EXPECT_NE(std::string::npos, result.err.find(c.says)) << result.err;
    if (c.code != 0) {
      EXPECT_TRUE(result.out.empty());
    }
  }
  // A wrong password stops a change, too, and every window and print of the current user's.
  const std::vector<std::vector<std::string>> commands = {
      {"tag", "--client", "1", "--form", "F1", "--field", "1", "--state", "error"},
      {"note", "--client", "1", "--form", "F1", "--field", "1"},
      {"review", "--client", "1"},
      {"report", "--client", "1", "--pdf", home_.file("report.pdf")},
      {"list", "--dialog", "--client", "1"},
  };
  for (const auto& command : commands) {
    std::vector<std::string> args = {"--password-stdin"};
    args.insert(args.end(), command.begin(), command.end());
    ZqwrevRun refused = as("rv2", args, "guess\n");
    EXPECT_EQ(3, refused.code) << command[0] << ": " << refused.err;
    EXPECT_TRUE(refused.out.empty()) << command[0] << ": " << refused.out;
    EXPECT_NE(std::string::npos, refused.err.find("wrong password for user 'rv2'")) << refused.err;
  }
  EXPECT_FALSE(std::filesystem::exists(home_.file("report.pdf")));
  EXPECT_TRUE(as("np3", {"export", "--client", "1"}).out.empty());
}

TEST_F(Login, ADamagedPasswordRecordAdmitsNobodyAndSaysSo) {
  // A digest cut short matches no password: the login is refused as damaged, not as a wrong
  // password, and no password is asked for.
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(home_.file("security.db").c_str(), &db));
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "UPDATE users SET pw_hash = substr(pw_hash, 1, 20) WHERE code = 'rv2'", nullptr,
                                    nullptr, nullptr));
  sqlite3_close(db);
  ZqwrevRun refused = as("rv2", {"--password-file", home_.file("rv2.pw"), "list", "--client", "1"});
  EXPECT_EQ(3, refused.code);
  EXPECT_NE(std::string::npos, refused.err.find("password record of user 'rv2'")) << refused.err;
  EXPECT_NE(std::string::npos, refused.err.find("damaged")) << refused.err;
  EXPECT_EQ(0, as("np3", {"list", "--client", "1"}).code);
}

TEST_F(Login, TheTerminalAsksWithoutEcho) {
  ZqwrevSetup setup{home_.path().string(), {{"ZQW_USER", "rv2"}}, {}, ""};
  TerminalRun right = RunZqwrevOnTerminal(setup, {"counts", "--client", "1"}, {{"Password for rv2: ", "Sécurité 2"}});
  EXPECT_EQ(0, right.code) << right.screen;
  ASSERT_EQ(1u, right.echo_when_asked.size()) << right.screen;
  EXPECT_FALSE(right.echo_when_asked[0]);
  EXPECT_EQ(std::string::npos, right.screen.find("curit")) << right.screen;  // never echoed
  EXPECT_NE(std::string::npos, right.screen.find("needs review:")) << right.screen;

  TerminalRun wrong = RunZqwrevOnTerminal(setup, {"counts", "--client", "1"}, {{"Password for rv2: ", "nope"}});
  EXPECT_EQ(3, wrong.code);
  EXPECT_NE(std::string::npos, wrong.screen.find("wrong password")) << wrong.screen;
  EXPECT_EQ(std::string::npos, wrong.screen.find("nope"));

  // A new password is asked twice; two different answers store nothing.
  TerminalRun differ = RunZqwrevOnTerminal(
      setup, {"--password-file", home_.file("rv2.pw"), "user", "add", "nu4", "--name", "N", "--new-password-prompt"},
      {{"password: ", "one"}, {"confirm: ", "two"}});
  EXPECT_EQ(2, differ.code);
  EXPECT_NE(std::string::npos, differ.screen.find("the two passwords differ")) << differ.screen;
  TerminalRun same = RunZqwrevOnTerminal(
      setup, {"--password-file", home_.file("rv2.pw"), "user", "add", "nu4", "--name", "N", "--new-password-prompt"},
      {{"password: ", "twice"}, {"confirm: ", "twice"}});
  EXPECT_EQ(0, same.code) << same.screen;
  EXPECT_EQ((std::vector<bool>{false, false}), same.echo_when_asked);
  EXPECT_EQ(0, as("nu4", {"--password-stdin", "list", "--client", "1"}, "twice\n").code);
}

TEST_F(Login, PasswordsAreNeverTakenAsArguments) {
  TempHome other;
  const std::vector<std::vector<std::string>> cases = {
      {"init", "--password", "secret"},
      {"init", "--master-password", "secret"},
      {"init", "--password=secret"},
  };
  for (const auto& args : cases) {
    ZqwrevRun refused = RunZqwrev({other.path().string(), {{"ZQW_USER", "ab1"}}, {}, ""}, args);
    EXPECT_EQ(2, refused.code) << args[1];
    EXPECT_NE(std::string::npos, refused.err.find("passwords are not taken as arguments")) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(other.file("security.db")));
  }
  ZqwrevRun refused =
      as("ab1", {"--password-file", home_.file("ab1.pw"), "user", "add", "x5", "--name", "X", "--password", "secret"});
  EXPECT_EQ(2, refused.code);
  EXPECT_NE(std::string::npos, refused.err.find("--new-password-file FILE")) << refused.err;
  EXPECT_EQ(3, as("x5", {"list", "--client", "1"}).code);  // not added
  // Both passwords of init cannot come from one standard input.
  EXPECT_EQ(2, RunZqwrev({other.path().string(), {{"ZQW_USER", "ab1"}}, {}, "a\nb\n"},
                         {"init", "--new-password-stdin", "--master-password-stdin"})
                   .code);
}

TEST_F(Login, AUserHandsOnOnlyRightsTheyHold) {
  // rv2 holds right 1024 only: a user with every right is beyond them.
  ZqwrevRun refused =
      as("rv2", {"--password-file", home_.file("rv2.pw"), "user", "add", "all", "--name", "All", "--rights", "65535"});
  EXPECT_EQ(3, refused.code);
  EXPECT_NE(std::string::npos, refused.err.find("cannot hand on rights")) << refused.err;
  EXPECT_EQ(0, as("rv2", {"--password-file", home_.file("rv2.pw"), "user", "add", "del", "--name", "Deleter",
                          "--rights", "1024"})
                   .code);
  // The right to delete follows the logged-in user, not a name on the command line.
  EXPECT_EQ(3, as("np3", {"delete", "--client", "1", "--answer", "ok"}).code);
  EXPECT_EQ(3, as("rv2", {"delete", "--client", "1", "--answer", "ok"}).code);  // no password given
  EXPECT_EQ(0, as("rv2", {"--password-file", home_.file("rv2.pw"), "delete", "--client", "1", "--answer", "ok"}).code);
}

unsigned mode_of(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0xFFFF;
}

TEST_F(Login, TheDataFolderAndItsFilesAreTheOwnersOnly) {
  const std::filesystem::path folder = home_.path() / "office" / "data";
  const mode_t previous = ::umask(0);  // inherited by the programs: the modes must not depend on it
  ZqwrevSetup setup{folder.string(), {{"ZQW_USER", "ab1"}}, {}, ""};
  EXPECT_EQ(0, RunZqwrev(setup, {"init"}).code);
  EXPECT_EQ(0, RunZqwrev(setup, {"tag", "--client", "1", "--form", "F1", "--field", "1", "--state", "error"}).code);
  ::umask(previous);
  EXPECT_EQ(0700u, mode_of(folder));
  EXPECT_EQ(0700u, mode_of(folder / "support"));
  for (const char* file : {"family.db", "security.db", "setup.dat"}) EXPECT_EQ(0600u, mode_of(folder / file)) << file;
}

}  // namespace
