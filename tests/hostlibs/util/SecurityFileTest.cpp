// The security file: users with salted password digests, rights of the current user, and the
// cSecFile record through which the review list reads user names.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "OutsideSqlite.h"
#include "ScopedEnv.h"
#include "SecurityFileByHand.h"
#include "TempHome.h"
#include "host/zqwUtil.h"
#include "zqwutil/SecurityUsers.h"

namespace {

constexpr short kReviewRight = 1024;

class SecurityFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = home_.path().string();
    ASSERT_TRUE(zqwutil::CreateSecurityFile(folder_).ok());
    ASSERT_TRUE(zqwutil::AddUser(folder_, "ANN", "Ann Reviewer", 1024 | 1, "s3cret").ok());
    ASSERT_TRUE(zqwutil::AddUser(folder_, "BOB", "Bob Preparer", 1 | 2048, "hunter2").ok());
  }
  TempHome home_;
  std::string folder_;
};

TEST(SecurityAccess, WithoutASecurityFileTheLocalUserHoldsEveryRight) {
  TempHome home;
  ScopedEnv user("ZQW_USER", "NOONE");
  EXPECT_TRUE(bHasSecurityAccess(kReviewRight));
  EXPECT_TRUE(bHasSecurityAccess(1));
}

TEST_F(SecurityFile, RightsAreBitsOfTheCurrentUsersMask) {
  {
    ScopedEnv user("ZQW_USER", "ANN");
    EXPECT_TRUE(bHasSecurityAccess(kReviewRight));
    EXPECT_FALSE(bHasSecurityAccess(2048));
  }
  {
    ScopedEnv user("ZQW_USER", "BOB");
    EXPECT_FALSE(bHasSecurityAccess(kReviewRight));
    EXPECT_TRUE(bHasSecurityAccess(2048));
  }
  {
    ScopedEnv user("ZQW_USER", "EVE");
    EXPECT_FALSE(bHasSecurityAccess(kReviewRight));
    EXPECT_FALSE(bHasSecurityAccess(1));
  }
  {
    // An empty ZQW_USER falls back to the login name, which is not a user of this file.
    ScopedEnv user("ZQW_USER", "");
    EXPECT_FALSE(zqwutil::CurrentUserCode().empty());
    EXPECT_FALSE(bHasSecurityAccess(kReviewRight));
  }
}

TEST(SecurityAccess, AnUnreadableSecurityFileGrantsNothing) {
  TempHome home;
  std::ofstream(home.file("security.db"), std::ios::binary) << "this is not a database, it only has the name";
  ScopedEnv user("ZQW_USER", "ANN");
  EXPECT_FALSE(bHasSecurityAccess(kReviewRight));
}

TEST_F(SecurityFile, StoresASaltedDigestNeverThePassword) {
  ASSERT_TRUE(zqwutil::AddUser(folder_, "CAT", "Cat", 0, "s3cret").ok());  // same password as ANN
  const OutsideSqlite::Answer users =
      OutsideSqlite(zqwutil::SecurityFilePath(folder_), OutsideSqlite::Mode::kReadOnly)
          .Query("SELECT salt, pw_hash FROM users WHERE code IN ('ANN','CAT') ORDER BY code");
  ASSERT_EQ(users.error, "");
  ASSERT_EQ(users.rows.size(), 2u);
  std::string salts[2], hashes[2];
  for (int i = 0; i < 2; ++i) {
    salts[i] = users.rows[i][0].value_or("");
    hashes[i] = users.rows[i][1].value_or("");
    EXPECT_EQ(salts[i].size(), 16u);
    EXPECT_EQ(hashes[i].size(), 32u);
    EXPECT_EQ(hashes[i].find("s3cret"), std::string::npos);
  }
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(hashes[0], hashes[1]);
  // And nothing in the file's bytes holds the password.
  const std::string bytes = ReadFileBytes(zqwutil::SecurityFilePath(folder_));
  EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
}

TEST_F(SecurityFile, VerifiesPasswords) {
  EXPECT_TRUE(zqwutil::VerifyPassword(folder_, "ANN", "s3cret"));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "ANN", "s3cret "));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "ANN", "hunter2"));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "EVE", "s3cret"));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_ + "/missing", "ANN", "s3cret"));
}

TEST_F(SecurityFile, RefusesBadCodesDuplicatesAndAMissingFile) {
  const zqwutil::Result too_long = zqwutil::AddUser(folder_, "ABCDEF", "Six", 0, "x");
  EXPECT_FALSE(too_long.ok());
  EXPECT_NE(too_long.error().find("ABCDEF"), std::string::npos);
  EXPECT_FALSE(zqwutil::AddUser(folder_, "", "Empty", 0, "x").ok());
  EXPECT_FALSE(zqwutil::AddUser(folder_, std::string("A\0B", 3), "Nul", 0, "x").ok());
  EXPECT_TRUE(zqwutil::AddUser(folder_, "ABCDE", "Five", 0, "x").ok());
  const zqwutil::Result twice = zqwutil::AddUser(folder_, "ANN", "Ann again", 0, "x");
  EXPECT_FALSE(twice.ok());
  EXPECT_EQ(zqwutil::FindUser(folder_, "ANN")->name, "Ann Reviewer");  // the first one stays
  TempHome other;
  EXPECT_FALSE(zqwutil::AddUser(other.path().string(), "ANN", "Ann", 0, "x").ok());
  EXPECT_FALSE(std::filesystem::exists(other.file("security.db")));  // not created by AddUser
}

TEST_F(SecurityFile, ValuesReachSqlOnlyAsParameters) {
  // A code that would break a statement built from text is just an unknown user.
  EXPECT_FALSE(zqwutil::FindUser(folder_, "' OR 1").has_value());
  char name[200] = {};
  cSecFile file;
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  EXPECT_FALSE(file.GetUserNameFromIndex("'--", name));
  EXPECT_TRUE(zqwutil::AddUser(folder_, "x');", "Quote", 0, "p").ok());
  EXPECT_TRUE(file.GetUserNameFromIndex("x');", name));
  EXPECT_STREQ(name, "Quote");
}

TEST_F(SecurityFile, RecordOpensTheFolderAndNamesUsers) {
  cSecFile file;
  char name[200] = {};
  EXPECT_FALSE(file.GetUserNameFromIndex("ANN", name));  // not initialised
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  ASSERT_TRUE(file.ReadFileHead());
  EXPECT_TRUE(file.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "Ann Reviewer");
  std::memset(name, 'x', sizeof name);
  name[199] = '\0';
  EXPECT_FALSE(file.GetUserNameFromIndex("EVE", name));
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(file.GetUserNameFromIndex("ANNIE1", name));  // longer than a code can be
  EXPECT_FALSE(file.GetUserNameFromIndex(nullptr, name));
  EXPECT_FALSE(file.GetUserNameFromIndex("ANN", nullptr));
}

TEST_F(SecurityFile, ALongNameIsCutToTheCallersBuffer) {
  const std::string long_name(500, 'N');
  ASSERT_TRUE(zqwutil::AddUser(folder_, "LONG", long_name, 0, "p").ok());
  cSecFile file;
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  char guarded[210];
  std::memset(guarded, '#', sizeof guarded);
  char* name = guarded;
  std::memset(name, 0, 200);
  EXPECT_TRUE(file.GetUserNameFromIndex("LONG", name));
  EXPECT_EQ(std::string(name), long_name.substr(0, 199));
  for (size_t i = 200; i < sizeof guarded; ++i) EXPECT_EQ(guarded[i], '#');
}

TEST(SecFileInit, FailsWithoutASecurityFileAndCreatesNone) {
  TempHome home;
  cSecFile file;
  EXPECT_FALSE(file.Init(home.path().c_str(), 2, 0));
  EXPECT_FALSE(std::filesystem::exists(home.file("security.db")));
  EXPECT_FALSE(file.Init(nullptr, 2, 0));
  EXPECT_FALSE(file.Init("", 2, 0));
  const std::string too_long(300, 'a');
  EXPECT_FALSE(file.Init(too_long.c_str(), 2, 0));
  EXPECT_FALSE(file.ReadFileHead());
  char name[200] = {};
  EXPECT_FALSE(file.GetUserNameFromIndex("ANN", name));
}

TEST_F(SecurityFile, MasterPasswordIsADigestInTheRecord) {
  cSecFile file;
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  ASSERT_TRUE(file.ReadFileHead());
  EXPECT_FALSE(zqwutil::VerifyMasterPassword(file, ""));  // none set yet
  ASSERT_TRUE(zqwutil::SetMasterPassword(folder_, "open sesame").ok());
  ASSERT_TRUE(file.ReadFileHead());
  EXPECT_TRUE(zqwutil::VerifyMasterPassword(file, "open sesame"));
  EXPECT_FALSE(zqwutil::VerifyMasterPassword(file, "open sesame!"));
  const std::string field(reinterpret_cast<const char*>(file.m_record), 32);
  EXPECT_EQ(field.find("open"), std::string::npos);
  EXPECT_NE(field, std::string(32, '\0'));
  // Setting it again replaces it.
  ASSERT_TRUE(zqwutil::SetMasterPassword(folder_, "new one").ok());
  ASSERT_TRUE(file.ReadFileHead());
  EXPECT_TRUE(zqwutil::VerifyMasterPassword(file, "new one"));
  EXPECT_FALSE(zqwutil::VerifyMasterPassword(file, "open sesame"));
}

TEST(SecurityFileByOutsideTool, OnlyTheUsersTableIsNeeded) {
  TempHome home;
  ASSERT_EQ(MakeSecurityFileByHand(home.file("security.db"),
                                   "INSERT INTO users(code, name, rights) VALUES ('ZED', 'Zed from a script', 1024);"),
            "");
  ScopedEnv user("ZQW_USER", "ZED");
  EXPECT_TRUE(bHasSecurityAccess(kReviewRight));
  EXPECT_FALSE(zqwutil::VerifyPassword(home.path().string(), "ZED", ""));  // no password set
  cSecFile file;
  ASSERT_TRUE(file.Init(home.path().c_str(), 2, 0));
  EXPECT_TRUE(file.ReadFileHead());
  char name[200] = {};
  EXPECT_TRUE(file.GetUserNameFromIndex("ZED", name));
  EXPECT_STREQ(name, "Zed from a script");
  EXPECT_FALSE(zqwutil::VerifyMasterPassword(file, ""));
}

}  // namespace
