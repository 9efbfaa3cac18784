// A new data folder: setup file, forms file, security file with its first user; refused
// whole when anything is wrong or already there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "PgTestServer.h"
#include "TempHome.h"
#include "host/zqwUtil.h"
#include "zqwutil/DataFolderInit.h"
#include "zqwutil/FormsFileBuilder.h"
#include "zqwutil/PrivateFiles.h"
#include "zqwutil/SecurityUsers.h"

namespace {

namespace fs = std::filesystem;

// Runs InitDataFolder on temporary folders and inspects what it leaves on disk, or on a server
// when the office store lives there. Each test starts from the valid options made here and changes
// just the fields it is about, so a refusal can be traced to that change. Results are read back
// through other calls, such as VerifyPassword, FindUser and cSecFile, and not only from the
// returned file names. Refusals are checked twice: by the failed Result and by the files that must
// be missing or unchanged.
zqwutil::DataFolderOptions options_for(const fs::path& folder) {
  zqwutil::DataFolderOptions options;
  options.folder = folder.string();
  options.setup.return_type = 2;
  options.setup.year_setting = 2025;
  options.user_code = "ANN";
  options.user_name = "Ann Reviewer";
  options.user_password = "pw";
  return options;
}

TEST(DataFolderInit, CreatesTheFolderWithItsThreeFiles) {
  TempHome home;
  const fs::path folder = home.path() / "new" / "data";
  zqwutil::DataFolderOptions options = options_for(folder);
  options.master_password = "master";
  zqwutil::DataFolderFiles files;
  const zqwutil::Result r = zqwutil::InitDataFolder(options, &files);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(fs::path(files.setup_file), folder / "setup.dat");
  EXPECT_EQ(fs::path(files.forms_file), folder / "support" / "ZQ2WFO25");
  EXPECT_EQ(fs::path(files.security_file), folder / "security.db");
  // The setup file has a fixed length; the folder text in it starts at byte 28 and is read below
  // up to its first zero byte.
  EXPECT_EQ(fs::file_size(files.setup_file), zqwutil::kSetupFileBytes);
  // The setup file names the folder itself, so the review list finds the security file.
  EXPECT_EQ(std::string(ReadFileBytes(files.setup_file).data() + 28), folder.string());
  // No forms description was set in the options, so the forms file must equal, byte for byte, one
  // built here from the sample description.
  std::string sample;
  zqwutil::FormsDescription description;
  ASSERT_TRUE(zqwutil::ParseFormsDescription(zqwutil::SampleFormsDescription(), description).ok());
  ASSERT_TRUE(zqwutil::BuildFormsFile(description, sample).ok());
  EXPECT_EQ(ReadFileBytes(files.forms_file), sample);
  EXPECT_TRUE(zqwutil::VerifyPassword(folder.string(), "ANN", "pw"));
  // Only bit 1024 of the first user's rights is required; the others are masked out and may change
  // without failing this test.
  EXPECT_EQ(zqwutil::FindUser(folder.string(), "ANN")->rights & 1024, 1024u);
  // The master password is checked through a cSecFile that has first been through Init and then
  // ReadFileHead.
  cSecFile security;
  ASSERT_TRUE(security.Init(folder.c_str(), 2, 0));
  ASSERT_TRUE(security.ReadFileHead());
  EXPECT_TRUE(zqwutil::VerifyMasterPassword(security, "master"));
}

TEST(DataFolderInit, AYearThatIsNoYearNamesTheFormsFileOfThisYear) {
  TempHome home;
  zqwutil::DataFolderOptions options = options_for(home.path() / "d");
  // GetProgramYear does not accept 0 as a year and answers with the current one. In 2025, with
  // type 4, the file name would be ZQ4WFO25.
  options.setup.year_setting = 0;
  options.setup.return_type = 4;
  zqwutil::DataFolderFiles files;
  ASSERT_TRUE(zqwutil::InitDataFolder(options, &files).ok());
  EXPECT_EQ(fs::path(files.forms_file).filename(), zqwutil::FormsFileName(4, GetProgramYear(0, 4)));
}

TEST(DataFolderInit, RefusesAnExistingFolderAndLeavesItAsItWas) {
  TempHome home;
  const fs::path folder = home.path() / "d";
  ASSERT_TRUE(zqwutil::InitDataFolder(options_for(folder)).ok());
  // Taken before the second attempt, which asks for type 7 instead of 2 and for user BOB, so a
  // partial overwrite would show in the bytes or in the user list.
  const std::string setup_before = ReadFileBytes(folder / "setup.dat");
  zqwutil::DataFolderOptions again = options_for(folder);
  again.setup.return_type = 7;
  again.user_code = "BOB";
  const zqwutil::Result r = zqwutil::InitDataFolder(again);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("exists already"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(folder / "setup.dat"), setup_before);
  EXPECT_FALSE(zqwutil::FindUser(folder.string(), "BOB").has_value());
}

TEST(DataFolderInit, BadInputWritesNothing) {
  TempHome home;
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; their auto
    // parameter is deduced from this signature.
    void (*change)(zqwutil::DataFolderOptions&);
  };
  // The faults lie in different parts of the options, so all of them have to be checked before the
  // folder is made. The bad description, for one, fails only at its second line.
  const Case cases[] = {
      {"user code too long", [](auto& o) { o.user_code = "ANNIE1"; }},
      {"no user code", [](auto& o) { o.user_code.clear(); }},
      {"bad description", [](auto& o) { o.forms_description = "form F10\nnonsense"; }},
      {"setting out of range", [](auto& o) { o.setup.return_type = 1000; }},
  };
  for (const Case& c : cases) {
    // The cases share one path. That works only while each refusal leaves it unmade, since an
    // existing folder is itself a reason to refuse.
    const fs::path folder = home.path() / "bad";
    zqwutil::DataFolderOptions options = options_for(folder);
    c.change(options);
    EXPECT_FALSE(zqwutil::InitDataFolder(options).ok()) << c.what;
    EXPECT_FALSE(fs::exists(folder)) << c.what;
  }
}

}  // namespace

namespace {

// The permission bits of a path.
unsigned mode_of(const fs::path& path) {
  // The struct keyword is needed because stat is also the name of the function called below.
  struct stat status {};
  // The failure value lies outside the 0777 mask, so a missing path can never match an expected
  // mode.
  if (::stat(path.c_str(), &status) != 0) return 0xFFFF;
  return status.st_mode & 0777;
}

// With no umask to take anything away, what the host creates must still be the owner's only.
class NoUmask {
 public:
  // The umask belongs to the whole process. The call returns the mask it replaces, and the
  // destructor puts that back even when a failed ASSERT leaves the test early.
  NoUmask() : previous_(::umask(0)) {}
  ~NoUmask() { ::umask(previous_); }
  // A copy would restore the mask a second time, possibly over a newer one, so copying is ruled
  // out.
  NoUmask(const NoUmask&) = delete;
  NoUmask& operator=(const NoUmask&) = delete;

 private:
  mode_t previous_;
};

TEST(DataFolderInit, TheFolderAndItsFilesAreTheOwnersOnly) {
  TempHome home;
  // Has to be in place before anything is created. Under a mask of 077, a file created with mode
  // 0666 would end up as 0600 and pass the checks below by luck.
  NoUmask no_umask;
  const fs::path folder = home.path() / "new" / "data";
  ASSERT_TRUE(zqwutil::InitDataFolder(options_for(folder)).ok());
  // The missing parent folder is made on the way and must be just as private as the data folder.
  EXPECT_EQ(0700u, mode_of(home.path() / "new"));
  EXPECT_EQ(0700u, mode_of(folder));
  EXPECT_EQ(0700u, mode_of(folder / "support"));
  EXPECT_EQ(0600u, mode_of(folder / "setup.dat"));
  EXPECT_EQ(0600u, mode_of(folder / "security.db"));

  // LogError finds its folder through ZQW_HOME, so this makes it create the log inside the new
  // data folder.
  setenv("ZQW_HOME", folder.c_str(), 1);
  LogError("a message", 0);
  EXPECT_EQ(0600u, mode_of(folder / "zqw-error.log"));
  // Folders and files that were there keep their modes.
  fs::permissions(folder / "setup.dat", fs::perms(0640));
  // Succeeds on a file that is already there without narrowing its mode from 0640 to 0600.
  ASSERT_TRUE(zqwutil::EnsurePrivateFile((folder / "setup.dat").string()).ok());
  EXPECT_EQ(0640u, mode_of(folder / "setup.dat"));
  ASSERT_TRUE(zqwutil::CreatePrivateFolder(home.path().string()).ok());
  EXPECT_EQ(0700u, mode_of(home.path()));  // as mkdtemp made it
  EXPECT_FALSE(zqwutil::CreatePrivateFolder((folder / "setup.dat").string()).ok());
}

// Data folders of an office whose store is on a server: the first one's init gives the server
// its first user and master password; later folders keep the server's users and refuse, before
// writing anything, passwords that would replace them.
TEST(DataFolderInitOnServer, TheFirstFolderGivesTheServerItsUsersAndLaterOnesKeepThem) {
  PgTestDatabase server;
  // A reason to skip is looked at before readiness, so a machine that cannot run the server skips
  // the test instead of failing it.
  if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
  ASSERT_TRUE(server.ready()) << server.error();
  TempHome home;
  zqwutil::DataFolderOptions first = options_for(home.path() / "first");
  first.master_password = "master";
  zqwutil::DataFolderFiles made;
  const zqwutil::Result r = zqwutil::InitDataFolder(first, &made);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(made.security_on_server);
  EXPECT_TRUE(made.first_user_added);
  EXPECT_NE(made.security_file.find("family store server"), std::string::npos) << made.security_file;
  // With the users on the server, no local security file may appear beside the setup file.
  EXPECT_FALSE(fs::exists(home.path() / "first" / "security.db"));
  EXPECT_EQ(server.Rows("SELECT code, name FROM users"),
            (std::vector<std::vector<std::string>>{{"ANN", "Ann Reviewer"}}));

  // A password given to a later folder would replace nothing: refused, the folder left unmade.
  struct Passwords {
    const char* user;
    const char* master;
  };
  // Each round gives just one of the two passwords, which shows that either alone is enough for a
  // refusal.
  for (const Passwords& given : {Passwords{"bob's", ""}, Passwords{"", "other"}}) {
    zqwutil::DataFolderOptions later = options_for(home.path() / "refused");
    later.user_code = "BOB";
    later.user_password = given.user;
    later.master_password = given.master;
    const zqwutil::Result refused = zqwutil::InitDataFolder(later);
    EXPECT_FALSE(refused.ok()) << given.user << given.master;
    EXPECT_NE(refused.error().find("has its users already"), std::string::npos) << refused.error();
    EXPECT_FALSE(fs::exists(home.path() / "refused" / "setup.dat")) << given.user << given.master;
  }
  zqwutil::DataFolderOptions later = options_for(home.path() / "second");
  later.user_code = "BOB";
  // options_for filled in "pw", and a later folder is accepted only without a password, so it has
  // to be emptied.
  later.user_password.clear();
  // The same result object is passed again. It still holds true in first_user_added from the first
  // folder, so the false expected next shows that it was refreshed.
  ASSERT_TRUE(zqwutil::InitDataFolder(later, &made).ok());
  EXPECT_FALSE(made.first_user_added);
  // The one user kept is ANN. BOB is not added, although his code is in the options, and the count
  // in the table stays at 1.
  EXPECT_EQ(made.users_kept, 1);
  EXPECT_EQ(server.Rows("SELECT count(*) FROM users")[0][0], "1");
  // ANN's password was set through the first folder but is checked through the second, so both
  // must reach the same users.
  EXPECT_TRUE(zqwutil::VerifyPassword((home.path() / "second").string(), "ANN", "pw"));
  cSecFile security;
  ASSERT_TRUE(security.Init((home.path() / "second").c_str(), 2, 0));
  ASSERT_TRUE(security.ReadFileHead());
  EXPECT_TRUE(zqwutil::VerifyMasterPassword(security, "master"));
}

}  // namespace
