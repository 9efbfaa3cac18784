// Numbers, ids and user codes as the command line reads them: decimal only, within range,
// the same rule and the same message in every command.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempHome.h"
#include "ZqwrevProcess.h"

namespace {

// Each test gets its own folder, while the runs within a test share it, so what one run stores the
// next can read. No init is done here: a test that needs a security file runs it itself, and
// without one any valid user code is accepted.
class OptionValues : public ::testing::Test {
 protected:
  // The user is ab1 unless a test passes its own environment; an empty one leaves ZQW_USER unset.
  ZqwrevRun run(std::vector<std::string> args,
                std::vector<std::pair<std::string, std::string>> env = {{"ZQW_USER", "ab1"}}) {
    return RunZqwrev({home_.path().string(), std::move(env), {}, ""}, args);
  }
  // A complete tag command for client 5 with one option changed: "--client" "1" replaces the 5,
  // while "--line" "0x2" is added at the end.
  static std::vector<std::string> tag_field(const std::string& option, const std::string& value) {
    return with({"tag", "--client", "5", "--form", "F1", "--field", "1", "--state", "error"}, option, value);
  }
  // `args` with `option` set to `value`, in its place or added.
  static std::vector<std::string> with(std::vector<std::string> args, const std::string& option,
                                       const std::string& value) {
    // Replacing in place keeps the option from being given twice. The word after the option is
    // taken to be its value, so an option in `args` must not be the last word.
    for (size_t i = 0; i < args.size(); ++i)
      if (args[i] == option) {
        args[i + 1] = value;
        return args;
      }
    args.push_back(option);
    args.push_back(value);
    return args;
  }
  TempHome home_;
};

TEST_F(OptionValues, IdsOutsideThe32BitRangeAreRefusedAlikeByEveryCommand) {
  // The tag that a wrapped id would hit: 4294967297 is 2^32 + 1, which cut to 32 bits is 1. The
  // delete in the list below would then remove it.
  ASSERT_EQ(0, run(tag_field("--client", "1")).code);
  const std::vector<std::vector<std::string>> commands = {
      {"tag", "--form", "F1", "--field", "1", "--state", "error"},
      {"show", "--form", "F1", "--field", "1"},
      {"list"},
      {"counts"},
      {"page", "--form", "F1"},
      {"export"},
      {"delete", "--answer", "ok"},
      // The dialogs and the report are refused before anything opens.
      {"note", "--form", "F1", "--field", "1"},
      {"review"},
      {"report", "--pdf", home_.file("report.pdf")},
      {"list", "--dialog"},
  };
  // After the id that wraps to 1 come the first values beyond either end of the range, then
  // hexadecimal, an exponent and nothing at all.
  for (const char* id : {"4294967297", "2147483648", "-2147483649", "0x1", "1e3", ""}) {
    std::string first_message;
    for (const auto& command : commands) {
      std::vector<std::string> args = command;
      // The id goes right after the command word, so the rows above leave it out.
      args.insert(args.begin() + 1, {"--client", id});
      ZqwrevRun refused = run(args);
      EXPECT_EQ(2, refused.code) << command[0] << " " << id;
      EXPECT_TRUE(refused.out.empty()) << command[0] << " " << id << ": " << refused.out;
      // Compared from the option's name on, so that whatever stands before it may differ between
      // commands.
      const std::string message = refused.err.substr(refused.err.find("--client"));
      // The first command, tag, sets the message that the others must repeat for this id.
      if (first_message.empty()) first_message = message;
      EXPECT_EQ(first_message, message) << command[0];
    }
    EXPECT_NE(std::string::npos, first_message.find("ids are decimal integers from -2147483648 to 2147483647"))
        << first_message;
  }
  // Client 1's tag was never touched by the ids that wrapped to 1.
  EXPECT_NE(std::string::npos, run({"export", "--client", "1"}).out.find("F1"));
  // Both ends of the range are themselves valid, as a client and as a family.
  for (const char* id : {"2147483647", "-2147483648"}) {
    EXPECT_EQ(0, run(tag_field("--client", id)).code) << id;
    EXPECT_NE(std::string::npos, run({"export", "--client", id}).out.find(std::string("id=\"") + id + "\"")) << id;
    EXPECT_EQ(0,
              run({"tag", "--client", "3", "--family", id, "--form", "F1", "--field", "1", "--state", "error"}).code);
  }
}

TEST_F(OptionValues, IntegersAreDecimalOnly) {
  struct Case {
    const char* option;
    const char* value;
    const char* stored;  // in the field's attribute; null: refused
  };
  // Values are given to tag first. A refused one is then tried on other commands; an accepted one
  // is read back from the export.
  const Case cases[] = {
      {"--field", "12", "id=\"12\""},
      {"--field", "012", "id=\"12\""},  // leading zeros count for nothing: not octal
      {"--field", "-012", "id=\"-12\""},
      {"--field", "2147483647", "id=\"2147483647\""},
      {"--field", "-2147483648", "id=\"-2147483648\""},
      {"--field", "0x10", nullptr},
      {"--field", "0b1", nullptr},
      {"--field", "+5", nullptr},
      {"--field", " 5", nullptr},
      {"--field", "5 ", nullptr},
      {"--field", "1_000", nullptr},
      {"--field", "1'000", nullptr},
      {"--field", "1e3", nullptr},
      {"--field", "12.0", nullptr},
      {"--field", "", nullptr},
      {"--field", "-", nullptr},
      {"--field", "2147483648", nullptr},
      {"--field", "99999999999999999999999", nullptr},
      {"--line", "0x2", nullptr},
      {"--table", "010", "<table id=\"10\""},
      {"--selector", "0x1", nullptr},
  };
  for (const Case& c : cases) {
    ZqwrevRun tagged = run(tag_field(c.option, c.value));
    if (c.stored == nullptr) {
      EXPECT_EQ(2, tagged.code) << c.option << " '" << c.value << "'";
      EXPECT_NE(std::string::npos, tagged.err.find(c.option)) << tagged.err;
      // The same value is refused with the same message by the other commands taking the option.
      std::vector<std::vector<std::string>> others = {{"note", "--client", "5", "--form", "F1", "--field", "1"}};
      // The selector is also an option of review, report and the list dialog, so its bad value is
      // tried on four commands in all; other options are tried on note alone.
      if (std::string(c.option) == "--selector")
        others.insert(others.end(), {{"review", "--client", "5"},
                                     {"report", "--client", "5", "--pdf", home_.file("report.pdf")},
                                     {"list", "--dialog", "--client", "5"}});
      const std::string message = tagged.err.substr(tagged.err.find(c.option));
      for (const auto& other : others) {
        ZqwrevRun refused = run(with(other, c.option, c.value));
        EXPECT_EQ(2, refused.code) << other[0] << " " << c.option << " '" << c.value << "'";
        EXPECT_TRUE(refused.out.empty()) << other[0] << ": " << refused.out;
        // A message that does not name the option is compared whole, so the mismatch shows up as a
        // failed check with its text.
        const std::size_t at = refused.err.find(c.option);
        EXPECT_EQ(message, at == std::string::npos ? refused.err : refused.err.substr(at)) << other[0];
      }
      continue;
    }
    ASSERT_EQ(0, tagged.code) << c.option << " '" << c.value << "': " << tagged.err;
    EXPECT_NE(std::string::npos, run({"export", "--client", "5"}).out.find(c.stored)) << c.value;
    // Clears the client for the next row. Otherwise "012" could pass on the id="12" left behind by
    // "12".
    ASSERT_EQ(0, run({"delete", "--client", "5", "--answer", "ok"}).code);
  }
  // The rights must fit 32 bits without a sign: 4294967296 is 2^32, one too many. 0x400 is 1024
  // and 0x7E9 is 2025, refused for how they are written, not for their size.
  EXPECT_EQ(2, run({"user", "add", "x1", "--name", "X", "--rights", "-1"}).code);
  EXPECT_EQ(2, run({"user", "add", "x1", "--name", "X", "--rights", "0x400"}).code);
  EXPECT_EQ(2, run({"user", "add", "x1", "--name", "X", "--rights", "4294967296"}).code);
  EXPECT_EQ(2, run({"init", "--year", "0x7E9"}).code);
}

TEST_F(OptionValues, UserCodesHaveOneToFiveCharacters) {
  ASSERT_EQ(0, run({"init"}).code);
  struct Case {
    std::vector<std::string> args;
    // Empty where --user gives the code, so that no other source can supply one.
    std::vector<std::pair<std::string, std::string>> env;
    const char* says;
  };
  const Case cases[] = {
      {{"--user", "abcdefghijkl", "list", "--client", "1"}, {}, "--user: 'abcdefghijkl' has 12 characters"},
      {{"--user", "", "list", "--client", "1"}, {}, "--user: a user code has 1 to 5 characters"},
      {{"list", "--client", "1"}, {{"ZQW_USER", "abcdef"}}, "ZQW_USER: 'abcdef' has 6 characters"},
      {{"user", "add", "abcdef", "--name", "X"}, {{"ZQW_USER", "ab1"}}, "'abcdef' has 6 characters"},
      {{"user", "add", "a|b", "--name", "X"}, {{"ZQW_USER", "ab1"}}, "no '|'"},
  };
  for (const Case& c : cases) {
    ZqwrevRun refused = run(c.args, c.env);
    // The code's form is judged before its membership: 'abcdef' is no user of the security file
    // either, yet the exit code is 2, not the 3 of an unknown user.
    EXPECT_EQ(2, refused.code) << c.says;
    EXPECT_NE(std::string::npos, refused.err.find(c.says)) << refused.err;
  }
  // Five accented letters are five characters.
  EXPECT_EQ(0, run({"user", "add", "éèêëà", "--name", "Five"}).code);
  // The code just added must also work as a login. Each of its letters takes two bytes in UTF-8,
  // so a count of bytes would find ten and refuse it.
  EXPECT_EQ(0, run({"--user", "éèêëà", "counts", "--client", "1"}).code);
}

TEST_F(OptionValues, WithASecurityFileOnlyItsUsersAreAdmitted) {
  ASSERT_EQ(0, run({"init"}).code);
  // ZQW_USER is still ab1 here, a known user, but --user takes precedence and the run is refused.
  ZqwrevRun unknown =
      run({"--user", "zz9", "tag", "--client", "1", "--form", "F1", "--field", "1", "--state", "error"});
  EXPECT_EQ(3, unknown.code);
  EXPECT_NE(std::string::npos, unknown.err.find("'zz9' is not a user of")) << unknown.err;
  EXPECT_EQ(3, run({"list", "--client", "1"}, {{"ZQW_USER", "zz9"}}).code);
  EXPECT_EQ(0, run({"list", "--client", "1"}, {{"ZQW_USER", "ab1"}}).code);
}

TEST_F(OptionValues, WithoutASecurityFileAnyUserWorksAndTheLoginNameIsTheDefault) {
  EXPECT_EQ(0, run(tag_field("--client", "1"), {{"ZQW_USER", "zz9"}}).code);
  // The export runs as ab1, yet shows zz9: a tag keeps the user who set it.
  EXPECT_NE(std::string::npos, run({"export", "--client", "1"}).out.find("user=\"zz9\""));

  // No --user and no ZQW_USER: the account's name, when it can be a user code.
  passwd* account = ::getpwuid(::geteuid());
  ASSERT_NE(nullptr, account);
  const std::string login = account->pw_name;
  // The empty environment leaves only the account's name to go by.
  ZqwrevRun tagged = run(tag_field("--client", "2"), {});
  // What is expected depends on the account running the test: "root" has four characters and
  // becomes the tag's user, while a name of six or more is refused like any other code that is too
  // long.
  if (login.size() <= 5) {
    ASSERT_EQ(0, tagged.code) << tagged.err;
    EXPECT_NE(std::string::npos, run({"export", "--client", "2"}).out.find("user=\"" + login + "\""));
  } else {
    EXPECT_EQ(2, tagged.code);
    EXPECT_NE(std::string::npos, tagged.err.find("the login name")) << tagged.err;
  }
}

}  // namespace

namespace {

// An account that has no name: no login name, no entry in the user database.
constexpr int kNamelessUid = 54321;

TEST(NoUser, WhenNoUserCanBeNamedTheCommandActsForNone) {
  // Only root can give files away and start a program under another user id, and the id must have
  // no entry, or the program would find a login name.
  if (::geteuid() != 0 || ::getpwuid(kNamelessUid) != nullptr) GTEST_SKIP() << "needs root and a free user id";
  TempHome home;
  // Hands the folder and all in it to the nameless account, so that programs run under that id can
  // read and write there. It covers only what exists at the time of the call.
  const auto give_away = [&] {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
      (void)!::chown(entry.path().c_str(), kNamelessUid, kNamelessUid);
    (void)!::chown(home.path().c_str(), kNamelessUid, kNamelessUid);
  };
  give_away();
  ZqwrevSetup nameless{home.path().string(), {}, {}, "", kNamelessUid};
  ZqwrevRun tagged = RunZqwrev(nameless, {"tag", "--client", "1", "--form", "F1", "--field", "1", "--state", "error"});
  ASSERT_EQ(0, tagged.code) << tagged.err;
  ZqwrevRun exported = RunZqwrev(nameless, {"export", "--client", "1"});
  // "?" stands in the tag where a user code would be.
  EXPECT_NE(std::string::npos, exported.out.find("user=\"?\"")) << exported.out;

  // Tagging works for no one, but init needs a named user.
  ZqwrevRun init = RunZqwrev(nameless, {"init"});
  EXPECT_EQ(2, init.code);
  EXPECT_NE(std::string::npos, init.err.find("no user can be named")) << init.err;
  // With a security file, no one is not one of its users.
  ASSERT_EQ(0, RunZqwrev({home.path().string(), {{"ZQW_USER", "ab1"}}, {}, ""}, {"init"}).code);
  // The init above did not run under the nameless id, so the files it made must be handed over
  // before that account can open them.
  give_away();
  ZqwrevRun refused = RunZqwrev(nameless, {"list", "--client", "1"});
  // 3, a user not admitted, where init without a name gave 2.
  EXPECT_EQ(3, refused.code);
  EXPECT_NE(std::string::npos, refused.err.find("no user is named")) << refused.err;
}

}  // namespace
