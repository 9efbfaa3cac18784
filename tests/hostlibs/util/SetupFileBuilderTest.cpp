// The setup-file builder and the session that opens a setup file for the module.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempHome.h"
#include "zqwutil/SetupFileBuilder.h"

namespace {

// Each value is chosen so that a wrong width, sign or byte order shows in the bytes at its offset.
TEST(SetupFileBuilder, PutsEachSettingAtItsOffset) {
  zqwutil::SetupFileContents contents;
  contents.footer_code = "AB1";
  contents.report_language = 'F';
  contents.return_type = -2;
  contents.d_flag = true;
  contents.year_setting = 2025;
  contents.kept_1056 = -3;
  contents.kept_5042.fill('k');
  contents.kept_1012 = {'x', 'y'};
  contents.kept_840 = 7;
  contents.path_text = "/data";
  std::string bytes;
  ASSERT_TRUE(zqwutil::BuildSetupFile(contents, bytes).ok());
  ASSERT_EQ(bytes.size(), zqwutil::kSetupFileBytes);
  // Four bytes are compared, so the NUL behind the three characters is checked too.
  EXPECT_EQ(bytes.substr(980, 4), std::string("AB1\0", 4));
  EXPECT_EQ(bytes[1062], 'F');
  // -2 in one signed byte is 256 - 2 = 254, 0xFE. The cast is needed because a plain char may be
  // negative.
  EXPECT_EQ(static_cast<unsigned char>(bytes[776]), 0xFE);
  EXPECT_EQ(bytes[993], 'D');
  EXPECT_EQ(bytes.substr(2130, 2), std::string("\xE9\x07", 2));  // 2025 little-endian
  // -3 in 16 bits is 0xFFFD, stored low byte first.
  EXPECT_EQ(bytes.substr(1056, 2), std::string("\xFD\xFF", 2));
  EXPECT_EQ(bytes.substr(5042, 64), std::string(64, 'k'));
  EXPECT_EQ(bytes.substr(1012, 2), "xy");
  // This number is stored as text, two characters wide and padded on the left: 7 becomes " 7" and
  // 12 fills the field.
  EXPECT_EQ(bytes.substr(840, 2), " 7");
  EXPECT_EQ(std::string(bytes.data() + 28), "/data");
  contents.kept_840 = 12;
  ASSERT_TRUE(zqwutil::BuildSetupFile(contents, bytes).ok());
  EXPECT_EQ(bytes.substr(840, 2), "12");
}

TEST(SetupFileBuilder, RefusesValuesThatDoNotFitTheirFields) {
  // Each change is made to fresh contents, so a refusal can only come from that one value.
  const auto refused = [](auto change) {
    zqwutil::SetupFileContents contents;
    change(contents);
    std::string bytes;
    return !zqwutil::BuildSetupFile(contents, bytes).ok();
  };
  EXPECT_TRUE(refused([](auto& c) { c.footer_code = "ABCDE"; }));
  // One above 127, the largest value of a signed byte. The two 16-bit values below lie outside
  // -32768 to 32767.
  EXPECT_TRUE(refused([](auto& c) { c.return_type = 128; }));
  EXPECT_TRUE(refused([](auto& c) { c.year_setting = 40000; }));
  EXPECT_TRUE(refused([](auto& c) { c.kept_1056 = -40000; }));
  EXPECT_TRUE(refused([](auto& c) { c.kept_840 = 100; }));
  // The sign takes a place as well: "-10" needs three characters and the field has two.
  EXPECT_TRUE(refused([](auto& c) { c.kept_840 = -10; }));
  // 260 characters leave no room for the NUL, while 259 and the NUL make 260 and fit.
  EXPECT_TRUE(refused([](auto& c) { c.path_text = std::string(260, 'p'); }));
  EXPECT_FALSE(refused([](auto& c) { c.path_text = std::string(259, 'p'); }));
}

TEST(SetupFileSession, FillsTheRecordFromTheFile) {
  TempHome home;
  zqwutil::SetupFileContents contents;
  contents.path_text = "/somewhere/else";
  const std::string path = home.file("setup.dat");
  ASSERT_TRUE(zqwutil::WriteSetupFile(path, contents).ok());
  zqwutil::SetupFileSession session;
  ASSERT_TRUE(session.Open(path).ok());
  ASSERT_TRUE(session.IsOpen());
  HostSetupRecord* record = session.record();
  EXPECT_GE(record->setup_file, 0);
  EXPECT_STREQ(record->path_text, "/somewhere/else");
  char byte = 0;
  EXPECT_EQ(::pread(record->setup_file, &byte, 1, 1062), 1);
  // The language was not set, so this is the default of SetupFileContents. pread takes its own
  // offset and leaves the file position alone.
  EXPECT_EQ(byte, 'E');

  // An empty path text names the setup file's own folder.
  contents.path_text.clear();
  ASSERT_TRUE(zqwutil::WriteSetupFile(path, contents).ok());
  // The session is still open from before. Opening it again must replace the record with the new
  // contents, without a Close in between.
  ASSERT_TRUE(session.Open(path).ok());
  EXPECT_EQ(std::filesystem::path(session.record()->path_text), std::filesystem::absolute(home.path()));
  session.Close();
  EXPECT_FALSE(session.IsOpen());
  // The record stays accessible after Close, with -1 in place of the descriptor.
  EXPECT_EQ(session.record()->setup_file, -1);
}

TEST(SetupFileSession, AMissingFileIsAnErrorAndAShortOneStillOpens) {
  TempHome home;
  zqwutil::SetupFileSession session;
  const zqwutil::Result missing = session.Open(home.file("absent.dat"));
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("absent.dat"), std::string::npos);
  EXPECT_FALSE(session.IsOpen());
  // Four bytes, far less than a full setup file: Open does not check the size.
  std::ofstream(home.file("short.dat")) << "tiny";
  EXPECT_TRUE(session.Open(home.file("short.dat")).ok());  // the module reports what it cannot read
}

}  // namespace
