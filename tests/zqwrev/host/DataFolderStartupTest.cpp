// The whole start as the command-line host makes it: a data folder made by the host library,
// its setup file opened into the host setup record, InitZQWRevDLL, and the forms file the
// settings name.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "TempHome.h"
#include "dialogs/TaxForms.h"
#include "host/ModuleInit.h"
#include "host/SetupSettings.h"
#include "host/zqwUtil.h"
#include "zqwutil/DataFolderInit.h"

namespace {

TEST(DataFolderStartup, YearSetting2025AndReturnType2OpenZQ2WFO25) {
  TempHome home;
  zqwutil::DataFolderOptions options;
  options.folder = home.path().string();
  options.setup.return_type = 2;
  options.setup.year_setting = 2025;
  options.setup.report_language = 'F';
  options.setup.footer_code = "QC";
  options.setup.kept_840 = 7;
  options.user_code = "ANN";
  options.user_name = "Ann";
  options.user_password = "pw";
  zqwutil::DataFolderFiles files;
  ASSERT_TRUE(zqwutil::InitDataFolder(options, &files).ok());

  zqwutil::SetupFileSession session;
  ASSERT_TRUE(session.Open(files.setup_file).ok());
  const size_t boxes = ZqwMessageBoxCount();
  InitZQWRevDLL(session.record());
  EXPECT_EQ(ZqwMessageBoxCount(), boxes);  // all nine settings read

  const SetupSettings& settings = CurrentSetupSettings();
  EXPECT_EQ(settings.return_type, 2);
  EXPECT_EQ(settings.year_setting, 2025);
  EXPECT_FALSE(settings.IsEnglish());
  EXPECT_STREQ(settings.footer_code, "QC");
  EXPECT_EQ(settings.kept_840, 7);
  EXPECT_STREQ(CurrentSetupPathText(), home.path().c_str());

  ZqwSetTraceFile(nullptr);
  CTaxForms forms;
  forms.Open(settings.return_type, GetProgramYear(settings.year_setting, settings.return_type));
  ZqwSetTraceFile(stdout);
  EXPECT_TRUE(forms.IsOpen());
  EXPECT_STREQ(forms.GetFormTitle("F10F"),
               "D\xE9"
               "claration de revenus");

  // The security file the review list opens is the one in the record's folder.
  cSecFile security;
  ASSERT_TRUE(security.Init(CurrentSetupPathText(), settings.return_type, 0));
  char name[200] = {};
  EXPECT_TRUE(security.GetUserNameFromIndex("ANN", name));
  EXPECT_STREQ(name, "Ann");

  KeepSetupSettings(SetupSettings{});
  KeepSetupRecord(nullptr);
}

}  // namespace
