// The security file: users with salted password digests, rights of the current user, and the
// cSecFile record through which the review list reads user names.
#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <string>

#include "ScopedEnv.h"
#include "TempHome.h"
#include "host/zqwUtil.h"
#include "zqwutil/SecurityUsers.h"

namespace {

constexpr short kReviewRight = 1024;

// Runs SQL on the security file the way an outside tool would.
void run_sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The peak resident memory, in KiB, of a child process that runs `work` and exits.
long PeakKiBOfChild(const std::function<void()>& work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// An Argon2id digest of `password` with libsodium's interactive limits, as any Argon2 tool
// would make it; as hex for SQL.
std::string DigestHex(const std::string& password, const std::string& salt) {
  unsigned char digest[32];
  if (sodium_init() < 0 ||
      crypto_pwhash(digest, sizeof digest, password.data(), password.size(),
                    reinterpret_cast<const unsigned char*>(salt.data()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return "";
  char hex[65];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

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
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(zqwutil::SecurityFilePath(folder_).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT salt, pw_hash FROM users WHERE code IN ('ANN','CAT') ORDER BY code", -1, &query, nullptr), SQLITE_OK);
  std::string salts[2], hashes[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    salts[i].assign(static_cast<const char*>(sqlite3_column_blob(query, 0)), sqlite3_column_bytes(query, 0));
    hashes[i].assign(static_cast<const char*>(sqlite3_column_blob(query, 1)), sqlite3_column_bytes(query, 1));
    EXPECT_EQ(salts[i].size(), 16u);
    EXPECT_EQ(hashes[i].size(), 32u);
    EXPECT_EQ(hashes[i].find("s3cret"), std::string::npos);
  }
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(hashes[0], hashes[1]);
  sqlite3_finalize(query);
  sqlite3_close(db);
  // And nothing in the file's bytes holds the password.
  std::ifstream in(zqwutil::SecurityFilePath(folder_), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
}

TEST_F(SecurityFile, VerifiesPasswords) {
  EXPECT_TRUE(zqwutil::VerifyPassword(folder_, "ANN", "s3cret"));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "ANN", "s3cret "));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "ANN", "hunter2"));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "EVE", "s3cret"));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_ + "/missing", "ANN", "s3cret"));
}

TEST_F(SecurityFile, TellsUsersWithoutAPasswordFromDamagedAndEarlierRecords) {
  ASSERT_TRUE(zqwutil::AddUser(folder_, "NOP", "No Password", 0, "").ok());
  const std::string salt = "0123456789abcdef";
  const std::string salt_hex = "30313233343536373839616263646566";
  const std::string empty_digest = DigestHex("", salt);
  ASSERT_EQ(empty_digest.size(), 64u);
  // Rows as an earlier version (a digest of the empty password) or an outside tool left them.
  run_sql(zqwutil::SecurityFilePath(folder_),
          "INSERT INTO users VALUES ('OLD', 'Earlier', 0, x'" + salt_hex + "', x'" + empty_digest + "');"
          "INSERT INTO users VALUES ('OLDPW', 'Earlier too', 0, x'" + salt_hex + "', x'" + DigestHex("pw1", salt) + "');"
          "INSERT INTO users VALUES ('NUL', 'Null', 0, NULL, NULL);"
          "INSERT INTO users VALUES ('CUT', 'Cut short', 0, x'" + salt_hex + "', x'" + empty_digest.substr(0, 62) + "');"
          "INSERT INTO users VALUES ('NOSLT', 'No salt', 0, NULL, x'" + empty_digest + "');");
  using State = zqwutil::PasswordState;
  struct Case {
    const char* code;
    State state;
    const char* password;  // one that must be refused, or the right one
    bool accepted;
  };
  const Case cases[] = {
      {"ANN", State::kSet, "s3cret", true},      {"ANN", State::kSet, "", false},
      {"NOP", State::kNone, "", false},          {"NOP", State::kNone, "anything", false},
      {"OLD", State::kNone, "", false},          {"OLD", State::kNone, "x", false},
      {"OLDPW", State::kSet, "pw1", true},       {"NUL", State::kNone, "", false},
      {"CUT", State::kDamaged, "", false},       {"NOSLT", State::kDamaged, "", false},
      {"EVE", State::kUnknownUser, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zqwutil::UserPasswordState(folder_, c.code), c.state) << c.code;
    EXPECT_EQ(zqwutil::VerifyPassword(folder_, c.code, c.password), c.accepted) << c.code << " " << c.password;
    EXPECT_EQ(zqwutil::UserHasPassword(folder_, c.code), c.state == State::kSet || c.state == State::kDamaged)
        << c.code;
  }
  // Reading never writes: the earlier row keeps its digest.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(zqwutil::SecurityFilePath(folder_).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT length(salt), length(pw_hash) FROM users WHERE code IN ('NOP', 'OLD') ORDER BY code",
                               -1, &query, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(query, 0), 0);  // NOP: nothing stored for a password it has not got
  EXPECT_EQ(sqlite3_column_int(query, 1), 0);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(query, 1), 32);  // OLD
  sqlite3_finalize(query);
  sqlite3_close(db);
}

TEST_F(SecurityFile, AUserWithoutAPasswordIsToldWithoutDerivingADigest) {
  // Deriving one takes Argon2id's 64 MiB: a process that only asks about a user without a
  // password stays far below one that checks a password.
  ASSERT_TRUE(zqwutil::AddUser(folder_, "NOP", "No Password", 0, "").ok());
  const long asking = PeakKiBOfChild([&] {
    if (zqwutil::UserPasswordState(folder_, "NOP") != zqwutil::PasswordState::kNone) ::_exit(1);
    if (!zqwutil::FindUser(folder_, "NOP")) ::_exit(1);
  });
  const long checking = PeakKiBOfChild([&] {
    if (!zqwutil::VerifyPassword(folder_, "ANN", "s3cret")) ::_exit(1);
  });
  ASSERT_GT(asking, 0);
  ASSERT_GT(checking, 0);
  EXPECT_GT(checking - asking, 32 * 1024) << "asking " << asking << " KiB, checking " << checking << " KiB";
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
  run_sql(home.file("security.db"),
          "CREATE TABLE users(code TEXT PRIMARY KEY, name TEXT, rights INTEGER, salt BLOB, pw_hash BLOB);"
          "INSERT INTO users(code, name, rights) VALUES ('ZED', 'Zed from a script', 1024);");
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
