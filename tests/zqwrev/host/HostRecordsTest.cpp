// The record operations the module exports for host classes: copies of security-file and
// pipe-client records, and the master-password field.
#include <gtest/gtest.h>

#include <cstring>

#include "TempHome.h"
#include "host/zqwUtil.h"
#include "zqwutil/SecurityUsers.h"

namespace {

// Checks that assigning security-file and pipe-client records carries over both their bytes and,
// for security files, the ability to look up users. The fixture makes two folders whose files
// share the user code ANN but give it different names, so the name returned tells which folder a
// record is reading. Only the first folder gets a master password.
class SecFileCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    first_ = first_home_.path().string();
    ASSERT_TRUE(zqwutil::CreateSecurityFile(first_).ok());
    ASSERT_TRUE(zqwutil::AddUser(first_, "ANN", "Ann Reviewer", 1024, "pw").ok());
    ASSERT_TRUE(zqwutil::SetMasterPassword(first_, "master").ok());
    second_ = second_home_.path().string();
    ASSERT_TRUE(zqwutil::CreateSecurityFile(second_).ok());
    ASSERT_TRUE(zqwutil::AddUser(second_, "ANN", "Ann Elsewhere", 1024, "pw").ok());
  }
  TempHome first_home_, second_home_;
  std::string first_, second_;
};

TEST_F(SecFileCopy, CopiesTheRecordAndTheCopyStillNamesUsers) {
  cSecFile original;
  ASSERT_TRUE(original.Init(first_.c_str(), 2, 0));
  ASSERT_TRUE(original.ReadFileHead());
  cSecFile copy;
  EXPECT_EQ(&(copy = original), &copy);
  EXPECT_EQ(std::memcmp(copy.m_record, original.m_record, sizeof copy.m_record), 0);
  EXPECT_EQ(copy.m_flags, original.m_flags);
  char name[200] = {};
  EXPECT_TRUE(copy.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "Ann Reviewer");
  EXPECT_TRUE(zqwutil::VerifyMasterPassword(copy, "master"));
  // The original's own file is untouched by the copy.
  EXPECT_TRUE(original.GetUserNameFromIndex("ANN", name));
}

TEST_F(SecFileCopy, ACopyOverAnOpenRecordAnswersFromTheCopiedFolder) {
  cSecFile from_first;
  ASSERT_TRUE(from_first.Init(first_.c_str(), 2, 0));
  cSecFile target;
  ASSERT_TRUE(target.Init(second_.c_str(), 2, 0));
  char name[200] = {};
  ASSERT_TRUE(target.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "Ann Elsewhere");
  // The target already has the second folder's file open, so the copy must replace that file as
  // well as the bytes.
  target = from_first;
  EXPECT_TRUE(target.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "Ann Reviewer");
  // A copy of a record that never opened anything answers nothing.
  target = cSecFile();
  // The failed lookup also empties the buffer, which still held "Ann Reviewer" from the call
  // before.
  EXPECT_FALSE(target.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "");
}

TEST_F(SecFileCopy, SelfAssignmentKeepsTheRecord) {
  cSecFile file;
  ASSERT_TRUE(file.Init(first_.c_str(), 2, 0));
  cSecFile& same = file;
  // Source and target are one object here, so an assignment that dropped the target's state before
  // copying would make the lookup below fail.
  file = same;
  char name[200] = {};
  EXPECT_TRUE(file.GetUserNameFromIndex("ANN", name));
}

TEST_F(SecFileCopy, GetMasterPWCopiesTheFirst32Bytes) {
  cSecFile file;
  ASSERT_TRUE(file.Init(first_.c_str(), 2, 0));
  ASSERT_TRUE(file.ReadFileHead());
  char out[40];
  // The 8 bytes after the 32-byte field act as guards; a terminator written at index 32 would show
  // up as a changed '#'.
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(file.GetMasterPW(out), 1);
  EXPECT_EQ(std::memcmp(out, file.m_record, 32), 0);
  for (size_t i = 32; i < sizeof out; ++i) EXPECT_EQ(out[i], '#');  // nothing past the field
  EXPECT_EQ(file.GetMasterPW(nullptr), 1);
}

TEST(PipeClientCopy, CopiesAll4096Bytes) {
  CPipeClient source;
  // The cast keeps the low 8 bits, so i = 37 gives 259 - 256 = 3. As 7 is odd, the pattern repeats
  // only every 256 bytes, and a shifted copy by less than that would not match.
  for (size_t i = 0; i < sizeof source.m_record; ++i) source.m_record[i] = static_cast<unsigned char>(i * 7);
  CPipeClient target;
  EXPECT_EQ(&(target = source), &target);
  EXPECT_EQ(std::memcmp(target.m_record, source.m_record, sizeof source.m_record), 0);
}

}  // namespace
