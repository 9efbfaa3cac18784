// The library as the host loads it: it loads (registration succeeded), exports its start-up
// call and keeps its internals hidden.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <dlfcn.h>

#include "host/ModuleInit.h"

namespace {

TEST(ModuleLoad, ExportsInitZQWRevDLLAndHidesTheSettingsReader) {
  void* library = dlopen(ZQWREV_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "_Z13InitZQWRevDLLP15HostSetupRecord"), nullptr);
  EXPECT_EQ(dlsym(library, "_Z17ReadSetupSettingsiR13SetupSettings"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN8cSecFileaSERKS_"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN8cSecFile11GetMasterPWEPc"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN11CPipeClientaSERKS_"), nullptr);
  dlclose(library);
}

TEST(ModuleLoad, InitWithAnUnreadableSetupFileShowsTheMessage) {
  HostSetupRecord record;  // setup_file -1: nothing can be read
  const size_t before = ZqwMessageBoxCount();
  InitZQWRevDLL(&record);
  ASSERT_EQ(ZqwMessageBoxCount(), before + 1);
  EXPECT_STREQ(ZqwMessageBoxAt(before).text, "Error reading setup file in InitZQWRevDLL().");
}

}  // namespace
