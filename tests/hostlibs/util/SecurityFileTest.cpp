// The security data: users with salted password digests, rights of the current user, and the
// cSecFile record through which the review list reads user names; in the security file of a
// data folder and on the office's PostgreSQL server, where the family store is.
#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PgTestServer.h"
#include "ScopedEnv.h"
#include "TempHome.h"
#include "host/zqwUtil.h"
#include "zqwutil/SecurityFileCheck.h"
#include "zqwutil/SecurityUsers.h"

namespace {

// One bit of a user's rights mask. ANN's mask is 1024 | 1 = 1025 and has it; BOB's is 1 | 2048 =
// 2049 and has not.
constexpr short kReviewRight = 1024;

// Runs SQL on the security file the way an outside tool would.
void run_sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and rc is asserted only after the
  // close, so a failed statement does not leave the database open. An ASSERT here ends this
  // helper, not the test that called it.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The peak resident memory, in KiB, of a child process that runs `work` and exits.
long PeakKiBOfChild(const std::function<void()>& work) {
  // Written out first, or the child would inherit a copy of whatever is still buffered.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  // The child leaves through _exit, so it never returns into the test runner or runs the parent's
  // exit handlers. Work that gets a wrong answer calls _exit(1) itself, which the parent sees as
  // -1.
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  // Linux gives ru_maxrss in KiB. A child that was killed or exited with another code than 0
  // yields -1, so callers check for a value above 0 before comparing.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// An Argon2id digest of `password` with libsodium's interactive limits, as any Argon2 tool
// would make it; as hex for SQL.
std::string DigestHex(const std::string& password, const std::string& salt) {
  unsigned char digest[32];
  // sodium_init returns 1 when the library is already initialised, so only a negative value is a
  // failure. crypto_pwhash reads exactly 16 bytes of salt without being told a length; a shorter
  // salt must not be passed. On failure the result is empty, which the caller notices by its
  // length.
  if (sodium_init() < 0 ||
      crypto_pwhash(digest, sizeof digest, password.data(), password.size(),
                    reinterpret_cast<const unsigned char*>(salt.data()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return "";
  // Two digits for each of the 32 bytes and the terminating NUL: 2 * 32 + 1 = 65.
  char hex[65];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

enum class Kept { kInFile, kOnServer };

// TEST_P on this runs once on the folder's security file and once on a database of its own on
// the test server (skipped, with the reason, where there is none). Outside tools' SQL goes to
// whichever keeps the users; the users table is the same on both.
class SecurityFile : public ::testing::TestWithParam<Kept> {
 protected:
  void SetUp() override {
    folder_ = home_.path().string();
    // The database is set up before the first zqwutil call, because those calls are given only the
    // folder and find the store by themselves. A missing server skips the test; one that is there
    // but not ready fails it.
    if (GetParam() == Kept::kOnServer) {
      server_.emplace();
      if (!server_->skip_reason().empty()) GTEST_SKIP() << server_->skip_reason();
      ASSERT_TRUE(server_->ready()) << server_->error();
    }
    ASSERT_TRUE(zqwutil::CreateSecurityFile(folder_).ok());
    // Both users share bit 1 and differ in 1024 and 2048, so a test can tell whose mask was read.
    ASSERT_TRUE(zqwutil::AddUser(folder_, "ANN", "Ann Reviewer", 1024 | 1, "s3cret").ok());
    ASSERT_TRUE(zqwutil::AddUser(folder_, "BOB", "Bob Preparer", 1 | 2048, "hunter2").ok());
  }
  bool OnServer() const { return server_.has_value(); }
  void Sql(const std::string& sql) const {
    if (server_) {
      ASSERT_TRUE(server_->Exec(sql)) << sql;
    } else {
      run_sql(zqwutil::SecurityFilePath(folder_), sql);
    }
  }
  // A bytes literal of SQL, from hex digits.
  std::string Blob(const std::string& hex) const { return server_ ? "'\\x" + hex + "'::bytea" : "x'" + hex + "'"; }
  // Every row of a query, each column as text (bytes as they are, NULL as "<null>").
  std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
    if (server_) return server_->Rows(sql);
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    // Opened read-only, so that looking at the rows can neither create nor change the file. If the
    // query cannot be prepared the result has no rows, which is why tests compare the row count or
    // the whole result.
    sqlite3_open_v2(zqwutil::SecurityFilePath(folder_).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK) {
      while (sqlite3_step(query) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(query); ++column) {
          // SQLite turns an integer into its decimal text here, so length(salt) arrives as "16",
          // the same form the tests expect from the server.
          const void* bytes = sqlite3_column_blob(query, column);
          // The length is asked for separately, since a salt or digest may contain zero bytes and
          // would be cut short as a C string.
          row.push_back(sqlite3_column_type(query, column) == SQLITE_NULL
                            ? std::string("<null>")
                            : std::string(static_cast<const char*>(bytes), sqlite3_column_bytes(query, column)));
        }
        rows.push_back(std::move(row));
      }
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    // Finalizing a null statement, after a failed prepare, does nothing.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
  }

  TempHome home_;
  std::string folder_;
  // Holds a value only in the server runs. The helpers above pick SQLite or PostgreSQL by it, not
  // by the test parameter.
  std::optional<PgTestDatabase> server_;
};

// The lambda names the runs, so a failure reads like Kept/SecurityFile.VerifiesPasswords/SQLite
// instead of ending in a number.
INSTANTIATE_TEST_SUITE_P(Kept, SecurityFile, ::testing::Values(Kept::kInFile, Kept::kOnServer),
                         [](const auto& info) { return info.param == Kept::kOnServer ? "PostgreSQL" : "SQLite"; });

// With no file there are no users to check against, so even a code that exists nowhere gets each
// right asked for. An unreadable file and a server without users are the opposite cases, tested
// below.
TEST(SecurityAccess, WithoutASecurityFileTheLocalUserHoldsEveryRight) {
  TempHome home;
  ScopedEnv user("ZQW_USER", "NOONE");
  EXPECT_TRUE(bHasSecurityAccess(kReviewRight));
  EXPECT_TRUE(bHasSecurityAccess(1));
}

TEST_P(SecurityFile, RightsAreBitsOfTheCurrentUsersMask) {
  {
    ScopedEnv user("ZQW_USER", "ANN");
    EXPECT_TRUE(bHasSecurityAccess(kReviewRight));
    // 1025 & 2048 is 0, so the right is refused.
    EXPECT_FALSE(bHasSecurityAccess(2048));
  }
  {
    ScopedEnv user("ZQW_USER", "BOB");
    EXPECT_FALSE(bHasSecurityAccess(kReviewRight));
    EXPECT_TRUE(bHasSecurityAccess(2048));
  }
  {
    // Once users are kept, an unknown code holds nothing, not even right 1, which both stored
    // users have.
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
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // rights are asked. The file exists but is no database, and that must not count as having no
  // security file, which would grant everything.
  std::ofstream(home.file("security.db"), std::ios::binary) << "this is not a database, it only has the name";
  ScopedEnv user("ZQW_USER", "ANN");
  EXPECT_FALSE(bHasSecurityAccess(kReviewRight));
}

TEST_P(SecurityFile, StoresASaltedDigestNeverThePassword) {
  ASSERT_TRUE(zqwutil::AddUser(folder_, "CAT", "Cat", 0, "s3cret").ok());  // same password as ANN
  // Ordered by code, so rows[0] is ANN and rows[1] is CAT.
  const auto rows = Rows("SELECT salt, pw_hash FROM users WHERE code IN ('ANN','CAT') ORDER BY code");
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(row[0].size(), 16u);
    EXPECT_EQ(row[1].size(), 32u);
    EXPECT_EQ(row[1].find("s3cret"), std::string::npos);
  }
  // Both have the same password. Different salts must give different digests, so equal rows cannot
  // betray a shared password.
  EXPECT_NE(rows[0][0], rows[1][0]);
  EXPECT_NE(rows[0][1], rows[1][1]);
  if (OnServer()) return;
  // And nothing in the file's bytes holds the password.
  std::ifstream in(zqwutil::SecurityFilePath(folder_), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
}

TEST_P(SecurityFile, VerifiesPasswords) {
  EXPECT_TRUE(zqwutil::VerifyPassword(folder_, "ANN", "s3cret"));
  // A trailing space counts: the password is not trimmed before it is digested.
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "ANN", "s3cret "));
  // This is BOB's password; it must be checked against the digest of the given code only.
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "ANN", "hunter2"));
  EXPECT_FALSE(zqwutil::VerifyPassword(folder_, "EVE", "s3cret"));
  // Only a file can be missing from a folder. On the server the users do not depend on the folder,
  // so the same call would find ANN there.
  if (!OnServer()) {
    EXPECT_FALSE(zqwutil::VerifyPassword(folder_ + "/missing", "ANN", "s3cret"));
  }
}

TEST_P(SecurityFile, TellsUsersWithoutAPasswordFromDamagedAndEarlierRecords) {
  ASSERT_TRUE(zqwutil::AddUser(folder_, "NOP", "No Password", 0, "").ok());
  // Sixteen characters, the salt length Argon2id takes in libsodium. The hex below is their ASCII
  // codes: '0' is 30, 'a' is 61.
  const std::string salt = "0123456789abcdef";
  const std::string salt_hex = "30313233343536373839616263646566";
  const std::string empty_digest = DigestHex("", salt);
  // 32 bytes make 64 digits. This also stops the test if DigestHex failed and returned an empty
  // string, which would make the rows below mean something else.
  ASSERT_EQ(empty_digest.size(), 64u);
  // Rows as an earlier version (a digest of the empty password) or an outside tool left them.
  Sql("INSERT INTO users VALUES ('OLD', 'Earlier', 0, " + Blob(salt_hex) + ", " + Blob(empty_digest) +
      ");"
      "INSERT INTO users VALUES ('OLDPW', 'Earlier too', 0, " +
      Blob(salt_hex) + ", " + Blob(DigestHex("pw1", salt)) +
      ");"
      "INSERT INTO users VALUES ('NUL', 'Null', 0, NULL, NULL);"
      "INSERT INTO users VALUES ('CUT', 'Cut short', 0, " +
      Blob(salt_hex) + ", " + Blob(empty_digest.substr(0, 62)) +
      ");"
      "INSERT INTO users VALUES ('NOSLT', 'No salt', 0, NULL, " +
      Blob(empty_digest) + ");");
  using State = zqwutil::PasswordState;
  struct Case {
    const char* code;
    State state;
    const char* password;  // one that must be refused, or the right one
    bool accepted;
  };
  // OLD stores a digest of the empty password and still counts as having none, so an empty entry
  // is refused. CUT has 62 of the 64 digits, 31 bytes, and NOSLT a digest without a salt: both are
  // damaged, not passwordless. NUL, with neither value, has no password.
  const Case cases[] = {
      {"ANN", State::kSet, "s3cret", true},    {"ANN", State::kSet, "", false},
      {"NOP", State::kNone, "", false},        {"NOP", State::kNone, "anything", false},
      {"OLD", State::kNone, "", false},        {"OLD", State::kNone, "x", false},
      {"OLDPW", State::kSet, "pw1", true},     {"NUL", State::kNone, "", false},
      {"CUT", State::kDamaged, "", false},     {"NOSLT", State::kDamaged, "", false},
      {"EVE", State::kUnknownUser, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zqwutil::UserPasswordState(folder_, c.code), c.state) << c.code;
    EXPECT_EQ(zqwutil::VerifyPassword(folder_, c.code, c.password), c.accepted) << c.code << " " << c.password;
    // A damaged record counts as having a password. Otherwise a user whose digest was cut short
    // would be taken for one who never had a password.
    EXPECT_EQ(zqwutil::UserHasPassword(folder_, c.code), c.state == State::kSet || c.state == State::kDamaged)
        << c.code;
    // A login's one visit tells the same.
    const zqwutil::LoginRecord login = zqwutil::ReadLoginRecord(folder_, c.code);
    // The store is readable for EVE too: an unknown code is an answer, not an error, and shows
    // only as a missing user and kUnknownUser.
    EXPECT_TRUE(login.readable.ok()) << c.code << ": " << login.readable.error();
    EXPECT_EQ(login.user.has_value(), c.state != State::kUnknownUser) << c.code;
    EXPECT_EQ(login.password, c.state) << c.code;
  }
  // Reading never writes: the earlier row keeps its digest; nothing is stored for a password
  // a user has not got.
  const auto lengths =
      Rows("SELECT code, length(salt), length(pw_hash) FROM users WHERE code IN ('NOP', 'OLD') ORDER BY code");
  // NOP was added with an empty password and keeps empty values rather than NULL, which would read
  // "<null>" here. OLD still has its 16 and 32 bytes after all the checks above.
  EXPECT_EQ(lengths, (std::vector<std::vector<std::string>>{{"NOP", "0", "0"}, {"OLD", "16", "32"}}));
}

TEST_P(SecurityFile, AUserWithoutAPasswordIsToldWithoutDerivingADigest) {
  // Deriving one takes Argon2id's 64 MiB: a process that only asks about a user without a
  // password stays far below one that checks a password.
  ASSERT_TRUE(zqwutil::AddUser(folder_, "NOP", "No Password", 0, "").ok());
  // Both children are forked from this same process, so what they inherit is in both figures and
  // drops out of the difference.
  const long asking = PeakKiBOfChild([&] {
    if (zqwutil::UserPasswordState(folder_, "NOP") != zqwutil::PasswordState::kNone) ::_exit(1);
    if (!zqwutil::FindUser(folder_, "NOP")) ::_exit(1);
  });
  const long checking = PeakKiBOfChild([&] {
    if (!zqwutil::VerifyPassword(folder_, "ANN", "s3cret")) ::_exit(1);
  });
  ASSERT_GT(asking, 0);
  ASSERT_GT(checking, 0);
  // The limit is 32 MiB, half of what one digest takes. If asking derived a digest as well, the
  // two peaks would be nearly equal and the difference close to 0.
  EXPECT_GT(checking - asking, 32 * 1024) << "asking " << asking << " KiB, checking " << checking << " KiB";
}

TEST_P(SecurityFile, RefusesBadCodesDuplicatesAndAMissingFile) {
  // Six characters are one too many; the five of ABCDE below are accepted.
  const zqwutil::Result too_long = zqwutil::AddUser(folder_, "ABCDEF", "Six", 0, "x");
  EXPECT_FALSE(too_long.ok());
  EXPECT_NE(too_long.error().find("ABCDEF"), std::string::npos);
  EXPECT_FALSE(zqwutil::AddUser(folder_, "", "Empty", 0, "x").ok());
  // The length 3 is given because a plain literal would end at the NUL and arrive as the valid
  // code "A".
  EXPECT_FALSE(zqwutil::AddUser(folder_, std::string("A\0B", 3), "Nul", 0, "x").ok());
  EXPECT_TRUE(zqwutil::AddUser(folder_, "ABCDE", "Five", 0, "x").ok());
  const zqwutil::Result twice = zqwutil::AddUser(folder_, "ANN", "Ann again", 0, "x");
  EXPECT_FALSE(twice.ok());
  EXPECT_EQ(zqwutil::FindUser(folder_, "ANN")->name, "Ann Reviewer");  // the first one stays
  if (OnServer()) return;
  // No CreateSecurityFile was called for this folder. Adding a user must fail there instead of
  // starting a file, since a folder without one admits everyone and a new file would change that
  // unnoticed.
  TempHome other;
  EXPECT_FALSE(zqwutil::AddUser(other.path().string(), "ANN", "Ann", 0, "x").ok());
  EXPECT_FALSE(std::filesystem::exists(other.file("security.db")));  // not created by AddUser
}

TEST_P(SecurityFile, ValuesReachSqlOnlyAsParameters) {
  // A code that would break a statement built from text is just an unknown user.
  EXPECT_FALSE(zqwutil::FindUser(folder_, "' OR 1").has_value());
  char name[200] = {};
  cSecFile file;
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  EXPECT_FALSE(file.GetUserNameFromIndex("'--", name));
  // Four characters, so the code passes the length check and does reach the INSERT, where pasted
  // text would close the value list early.
  EXPECT_TRUE(zqwutil::AddUser(folder_, "x');", "Quote", 0, "p").ok());
  // The record was initialised before this user was added and still finds the name, so Init does
  // not take a fixed copy of the users.
  EXPECT_TRUE(file.GetUserNameFromIndex("x');", name));
  EXPECT_STREQ(name, "Quote");
}

TEST_P(SecurityFile, RecordOpensTheFolderAndNamesUsers) {
  cSecFile file;
  char name[200] = {};
  EXPECT_FALSE(file.GetUserNameFromIndex("ANN", name));  // not initialised
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  ASSERT_TRUE(file.ReadFileHead());
  EXPECT_TRUE(file.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "Ann Reviewer");
  // The buffer is filled with other text, so the empty string expected below must have been
  // written by the failing call. The NUL at the end keeps it a valid C string if nothing is
  // written.
  std::memset(name, 'x', sizeof name);
  name[199] = '\0';
  EXPECT_FALSE(file.GetUserNameFromIndex("EVE", name));
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(file.GetUserNameFromIndex("ANNIE1", name));  // longer than a code can be
  EXPECT_FALSE(file.GetUserNameFromIndex(nullptr, name));
  EXPECT_FALSE(file.GetUserNameFromIndex("ANN", nullptr));
}

TEST_P(SecurityFile, ALongNameIsCutToTheCallersBuffer) {
  const std::string long_name(500, 'N');
  ASSERT_TRUE(zqwutil::AddUser(folder_, "LONG", long_name, 0, "p").ok());
  cSecFile file;
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  // GetUserNameFromIndex is given no buffer size; it counts on 200 bytes. The ten bytes after
  // those keep their '#' unless the call writes too far.
  char guarded[210];
  std::memset(guarded, '#', sizeof guarded);
  char* name = guarded;
  std::memset(name, 0, 200);
  EXPECT_TRUE(file.GetUserNameFromIndex("LONG", name));
  // 199 characters of the 500 and the terminating NUL fill the 200 bytes exactly.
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
  // A folder name of 300 characters is refused, not cut, as a cut path could name another folder.
  const std::string too_long(300, 'a');
  EXPECT_FALSE(file.Init(too_long.c_str(), 2, 0));
  // After the failed Init calls the record stays unusable: reading the head and looking up names
  // both fail.
  EXPECT_FALSE(file.ReadFileHead());
  char name[200] = {};
  EXPECT_FALSE(file.GetUserNameFromIndex("ANN", name));
}

TEST_P(SecurityFile, MasterPasswordIsADigestInTheRecord) {
  cSecFile file;
  ASSERT_TRUE(file.Init(folder_.c_str(), 2, 0));
  ASSERT_TRUE(file.ReadFileHead());
  // While no master password is set nothing matches, not even an empty entry.
  EXPECT_FALSE(zqwutil::VerifyMasterPassword(file, ""));  // none set yet
  ASSERT_TRUE(zqwutil::SetMasterPassword(folder_, "open sesame").ok());
  // VerifyMasterPassword works on the record in memory, so the head must be read again after each
  // SetMasterPassword; until then the record holds the earlier state.
  ASSERT_TRUE(file.ReadFileHead());
  EXPECT_TRUE(zqwutil::VerifyMasterPassword(file, "open sesame"));
  EXPECT_FALSE(zqwutil::VerifyMasterPassword(file, "open sesame!"));
  // Taken with an explicit length of 32, because a digest may contain zero bytes.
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
  // The row leaves out salt and pw_hash, so both are NULL and the user has no password. There is
  // no table for the master password either; the head must still read successfully and then match
  // no master password.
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

// The users on a server are the office's, whatever data folder asks.
class SecurityOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip comes first, so a machine without a test server does not report a failure.
    if (!server_.skip_reason().empty()) GTEST_SKIP() << server_.skip_reason();
    ASSERT_TRUE(server_.ready()) << server_.error();
  }
  PgTestDatabase server_;
};

TEST_F(SecurityOnServer, EveryDataFolderSeesTheSameUsersAndNoneHoldsAFile) {
  TempHome first;
  ASSERT_TRUE(zqwutil::CreateSecurityFile(first.path().string()).ok());
  ASSERT_TRUE(zqwutil::AddUser(first.path().string(), "ANN", "Ann Reviewer", 1024, "s3cret").ok());
  ASSERT_TRUE(zqwutil::SetMasterPassword(first.path().string(), "open sesame").ok());
  TempHome second;  // $ZQW_HOME now
  const std::string folder = second.path().string();
  EXPECT_TRUE(zqwutil::SecurityKeptOnServer());
  EXPECT_FALSE(zqwutil::SecurityAdmitsEveryone(folder));
  // The user was added through the first folder and is found through the second. The repeated
  // AddUser below is refused for the same reason: codes are unique across the office, not per
  // folder.
  EXPECT_EQ(zqwutil::FindUser(folder, "ANN")->name, "Ann Reviewer");
  EXPECT_TRUE(zqwutil::VerifyPassword(folder, "ANN", "s3cret"));
  EXPECT_FALSE(zqwutil::AddUser(folder, "ANN", "Ann twice", 0, "").ok());
  {
    ScopedEnv user("ZQW_USER", "ANN");
    EXPECT_TRUE(bHasSecurityAccess(kReviewRight));
    EXPECT_FALSE(bHasSecurityAccess(2048));
  }
  cSecFile file;
  ASSERT_TRUE(file.Init(folder.c_str(), 2, 0));
  ASSERT_TRUE(file.ReadFileHead());
  EXPECT_TRUE(zqwutil::VerifyMasterPassword(file, "open sesame"));
  char name[200] = {};
  EXPECT_TRUE(file.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "Ann Reviewer");
  // One row: the refused second ANN neither added a user nor changed the name or rights.
  EXPECT_EQ(server_.Rows("SELECT name, rights FROM users"),
            (std::vector<std::vector<std::string>>{{"Ann Reviewer", "1024"}}));
  EXPECT_FALSE(std::filesystem::exists(first.file("security.db")));
  EXPECT_FALSE(std::filesystem::exists(second.file("security.db")));
}

TEST_F(SecurityOnServer, AServerWithoutUsersAdmitsNobody) {
  // Unlike a folder without a security file: an office's server grants nothing to whoever asks.
  TempHome home;
  ScopedEnv user("ZQW_USER", "ANN");
  EXPECT_FALSE(zqwutil::SecurityAdmitsEveryone(home.path().string()));
  EXPECT_FALSE(bHasSecurityAccess(kReviewRight));
  // An empty users table is readable, so the refusals above come from the missing user, not from
  // an error.
  EXPECT_TRUE(zqwutil::CheckSecurityFileReadable(home.path().string()).ok());
}

TEST_F(SecurityOnServer, AServerThatCannotServeTheUsersIsSaidInOneLineAndGrantsNothing) {
  TempHome home;
  const std::string folder = home.path().string();
  const std::string uri = server_.uri();
  // Puts "_gone" behind the database name and keeps the parameters: ".../db?a=b" becomes
  // ".../db_gone?a=b".
  const std::string no_database = uri.substr(0, uri.rfind('?')) + "_gone" + uri.substr(uri.rfind('?'));
  struct Case {
    const char* what;
    std::string store;
    const char* prepare;  // SQL on the test database first
    const char* says;
  };
  // In the first case the server has no such database. In the second it is reached, but its tables
  // are gone and its version is set back to 1, so the message must name the command to run.
  const Case cases[] = {
      {"no such database", no_database, nullptr, "does not exist"},
      {"tables of layout 1", uri, "DROP TABLE users, security_header; UPDATE zqw_schema_version SET version = 1",
       "init --store"},
  };
  for (const Case& c : cases) {
    if (c.prepare != nullptr) {
      ASSERT_TRUE(server_.Exec(c.prepare)) << c.what;
    }
    // Set inside the loop, so each case has its own store and the earlier value returns when the
    // round ends.
    ScopedEnv store("ZQW_STORE", c.store.c_str());
    ScopedEnv user("ZQW_USER", "ANN");
    const zqwutil::Result readable = zqwutil::CheckSecurityFileReadable(folder);
    ASSERT_FALSE(readable.ok()) << c.what;
    const zqwutil::LoginRecord login = zqwutil::ReadLoginRecord(folder, "ANN");
    // Both ways of asking must give the same text, so a login can show the error from its single
    // visit.
    EXPECT_EQ(login.readable.error(), readable.error()) << c.what;
    EXPECT_FALSE(login.user.has_value()) << c.what;
    EXPECT_NE(readable.error().find(c.says), std::string::npos) << c.what << ": " << readable.error();
    EXPECT_EQ(readable.error().find('\n'), std::string::npos) << readable.error();
    EXPECT_EQ(readable.error().find("passfile"), std::string::npos) << "the URI is not repeated: " << readable.error();
    EXPECT_FALSE(bHasSecurityAccess(kReviewRight)) << c.what;
    EXPECT_FALSE(zqwutil::FindUser(folder, "ANN").has_value()) << c.what;
    EXPECT_FALSE(zqwutil::AddUser(folder, "ANN", "Ann", 0, "").ok()) << c.what;
    cSecFile file;
    EXPECT_FALSE(file.Init(folder.c_str(), 2, 0)) << c.what;
  }
}

}  // namespace
