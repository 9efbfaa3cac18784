// The setup settings as InitZQWRevDLL reads them from setup files made byte by byte.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "SetupFileBytes.h"
#include "TempHome.h"
#include "host/ModuleInit.h"
#include "host/SetupSettings.h"

namespace {

// Writes setup files with chosen bytes at fixed offsets, runs InitZQWRevDLL on them and compares
// the resulting module-wide settings. The settings are read in a fixed order that is not the order
// of their offsets, and the first failed read shows one message box and ends the reading. Settings
// read before that point are new, while later ones keep their earlier values. Since settings and
// record outlast a test, the fixture puts both back to their empty state.
constexpr const char* kReadError = "Error reading setup file in InitZQWRevDLL().";

// A setup file with every setting given a value that differs from 0.
SetupFileBytes full_setup() {
  SetupFileBytes file;
  // The calls follow the order in which the settings are read, so setting 1 is at offset 980,
  // setting 7 at 5042, setting 8 at 1012 and setting 9 at 840. The truncation tests depend on this
  // order.
  file.Put(980, "AB12")
      .PutByte(1062, 'E')
      .PutByte(776, 2)
      .PutByte(993, 'D')
      .PutInt16(2130, 2025)
      .PutInt16(1056, -3)
      .Put(5042, std::string(64, 'k'))
      .Put(1012, "xy")
      .Put(840, "12");
  return file;
}

class InitFromSetupFile : public ::testing::Test {
 protected:
  void Init(const SetupFileBytes& file) {
    // A test may call this several times, so the descriptor of the previous file is closed before
    // it is overwritten.
    if (record_.setup_file >= 0) ::close(record_.setup_file);
    record_.setup_file = file.WriteAndOpen(home_.file("setup.dat"));
    ASSERT_GE(record_.setup_file, 0);
    // Counted right before the call, so NewMessageBoxes reports only the boxes of the latest Init.
    boxes_before_ = ZqwMessageBoxCount();
    InitZQWRevDLL(&record_);
  }
  void TearDown() override {
    if (record_.setup_file >= 0) ::close(record_.setup_file);
    // Later tests start again from zero settings and no record.
    KeepSetupSettings(SetupSettings{});
    // The module holds a pointer to record_, which dies with the fixture, so the pointer must be
    // cleared here.
    KeepSetupRecord(nullptr);
  }
  size_t NewMessageBoxes() const { return ZqwMessageBoxCount() - boxes_before_; }
  // Needs at least one box: with a count of 0 the index would wrap around. Callers assert the
  // count first.
  std::string LastMessageBoxText() const { return ZqwMessageBoxAt(ZqwMessageBoxCount() - 1).text; }

  TempHome home_;
  HostSetupRecord record_;
  size_t boxes_before_ = 0;
};

// Passes only if tests run earlier in the same process have restored zero settings and a null
// record.
TEST(SetupSettingsBeforeInit, AreZeroWithNoSetupFile) {
  const SetupSettings& s = CurrentSetupSettings();
  EXPECT_EQ(s.return_type, 0);
  EXPECT_EQ(s.year_setting, 0);
  EXPECT_EQ(s.report_language, 0);
  EXPECT_FALSE(s.IsEnglish());  // so the report language is French
  EXPECT_STREQ(s.footer_code, "");
  EXPECT_EQ(CurrentSetupFile(), -1);
  EXPECT_EQ(CurrentSetupRecord(), nullptr);
  EXPECT_STREQ(CurrentSetupPathText(), "");
}

TEST_F(InitFromSetupFile, ReadsAndConvertsAllNineSettings) {
  std::strcpy(record_.path_text, "/data/folder");
  Init(full_setup());
  const SetupSettings& s = CurrentSetupSettings();
  EXPECT_STREQ(s.footer_code, "AB12");
  EXPECT_EQ(s.report_language, 'E');
  EXPECT_TRUE(s.IsEnglish());
  EXPECT_EQ(s.return_type, 2);
  EXPECT_TRUE(s.d_flag);
  EXPECT_EQ(s.year_setting, 2025);
  EXPECT_EQ(s.kept_1056, -3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.kept_5042), 64), std::string(64, 'k'));
  EXPECT_EQ(s.kept_1012[0], 'x');
  EXPECT_EQ(s.kept_1012[1], 'y');
  EXPECT_EQ(s.kept_840, 12);
  EXPECT_EQ(NewMessageBoxes(), 0u);
  EXPECT_EQ(CurrentSetupRecord(), &record_);
  EXPECT_EQ(CurrentSetupFile(), record_.setup_file);
  EXPECT_STREQ(CurrentSetupPathText(), "/data/folder");
}

TEST_F(InitFromSetupFile, ConvertsEachSettingItsOwnWay) {
  struct Case {
    const char* what;
    SetupFileBytes file;
    int return_type, year, kept_840;
    char language;
    bool english, d_flag;
  };
  // Each case changes one setting of the full file and expects the others unchanged. For setting
  // 9, "4567" gives 45 because only two characters are read, and "ab" gives 0. For the return
  // type, byte 0xFE is 254 unsigned and 254 - 256 = -2 signed.
  const Case cases[] = {
      {"setting 9 from a blank and 7", full_setup().Put(840, " 7"), 2, 2025, 7, 'E', true, true},
      {"setting 9 reads only its two characters", full_setup().Put(840, "4567"), 2, 2025, 45, 'E', true, true},
      {"setting 9 not a number", full_setup().Put(840, "ab"), 2, 2025, 0, 'E', true, true},
      {"setting 9 negative", full_setup().Put(840, "-5"), 2, 2025, -5, 'E', true, true},
      {"lower-case e is French", full_setup().PutByte(1062, 'e'), 2, 2025, 12, 'e', false, true},
      {"return type 4", full_setup().PutByte(776, 4), 4, 2025, 12, 'E', true, true},
      {"return type is a signed byte", full_setup().PutByte(776, 0xFE), -2, 2025, 12, 'E', true, true},
      {"year is a signed 16-bit value", full_setup().PutInt16(2130, -1), 2, -1, 12, 'E', true, true},
      {"only D sets the flag", full_setup().PutByte(993, 'd'), 2, 2025, 12, 'E', true, false},
  };
  for (const Case& c : cases) {
    Init(c.file);
    const SetupSettings& s = CurrentSetupSettings();
    EXPECT_EQ(s.return_type, c.return_type) << c.what;
    EXPECT_EQ(s.year_setting, c.year) << c.what;
    EXPECT_EQ(s.kept_840, c.kept_840) << c.what;
    EXPECT_EQ(s.report_language, c.language) << c.what;
    EXPECT_EQ(s.IsEnglish(), c.english) << c.what;
    EXPECT_EQ(s.d_flag, c.d_flag) << c.what;
  }
}

TEST_F(InitFromSetupFile, AFooterCodeIsFourCharactersThenZeros) {
  // The 14 characters fill offsets 980 to 993 and so also replace the 'D' at 993; d_flag is
  // therefore not checked here.
  Init(full_setup().Put(980, "LONGERTHANFOUR"));
  EXPECT_STREQ(CurrentSetupSettings().footer_code, "LONG");
}

TEST_F(InitFromSetupFile, AFileTooShortForSetting7StopsThere) {
  // Earlier settings from a first, complete file: 8 and 9 must keep them.
  Init(full_setup());
  // The file ends at 5105 bytes, one short of the 64 needed from 5042. The new "zz" and "99" are
  // present at lower offsets but come later in the reading order, so they are not taken.
  Init(full_setup().PutByte(776, 4).PutInt16(2130, 2024).Put(840, "99").Put(1012, "zz").Resize(5042 + 63));
  const SetupSettings& s = CurrentSetupSettings();
  EXPECT_EQ(s.return_type, 4);      // read before the failure: new value
  EXPECT_EQ(s.year_setting, 2024);  // likewise
  EXPECT_EQ(s.kept_1012[0], 'x');   // setting 8 not read: old value
  EXPECT_EQ(s.kept_840, 12);        // setting 9 not read: old value
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.kept_5042), 64), std::string(64, 'k'));
  ASSERT_EQ(NewMessageBoxes(), 1u);
  EXPECT_EQ(LastMessageBoxText(), kReadError);
  EXPECT_EQ(ZqwMessageBoxAt(ZqwMessageBoxCount() - 1).type & MB_TYPEMASK, MB_OK);
}

TEST_F(InitFromSetupFile, AFailedFirstReadLeavesEverySettingAtZero) {
  // Offsets 776 and 840 still lie within the 900 bytes, yet their settings stay 0 because the read
  // at 980 comes first and fails.
  Init(full_setup().Resize(900));  // ends before offset 980
  const SetupSettings& s = CurrentSetupSettings();
  EXPECT_STREQ(s.footer_code, "");
  EXPECT_EQ(s.report_language, 0);
  EXPECT_EQ(s.return_type, 0);
  EXPECT_EQ(s.year_setting, 0);
  EXPECT_EQ(s.kept_840, 0);
  ASSERT_EQ(NewMessageBoxes(), 1u);
  EXPECT_EQ(LastMessageBoxText(), kReadError);
}

TEST_F(InitFromSetupFile, AClosedSetupFileOrNoRecordIsAReadError) {
  HostSetupRecord closed;
  closed.setup_file = 987654;  // no such descriptor
  // These calls bypass Init, so boxes_before_ is not set and the count is taken by hand before
  // each one.
  size_t before = ZqwMessageBoxCount();
  InitZQWRevDLL(&closed);
  EXPECT_EQ(ZqwMessageBoxCount() - before, 1u);
  before = ZqwMessageBoxCount();
  InitZQWRevDLL(nullptr);
  EXPECT_EQ(ZqwMessageBoxCount() - before, 1u);
  EXPECT_EQ(CurrentSetupFile(), -1);
  EXPECT_STREQ(CurrentSetupPathText(), "");
}

TEST_F(InitFromSetupFile, APathTextWithoutTerminatorIsCut) {
  // Fills the field to its last byte, leaving no zero to end the text; the path handed back must
  // still be terminated, after 259 characters.
  std::memset(record_.path_text, 'p', sizeof record_.path_text);
  Init(full_setup());
  EXPECT_EQ(std::string(CurrentSetupPathText()), std::string(259, 'p'));
}

}  // namespace
