/*
 * Checks how strings are looked up across registered modules and how message boxes are answered
 * without a user. A lookup asks the application's module first and then the extensions, which take
 * part only while their CDynLinkLibrary exists. Message boxes take queued answers and log each
 * question; handle, queue and log outlive a single call, so tests reset what they use.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "afx/CString.h"
#include "afx/msgbox.h"
#include "afx/resources.h"

namespace {

const ZQW_RESOURCE_ENTRY kHostStrings[] = {
    {RT_STRING, 100, "host text", 9},
    {RT_STRING, 101, "shadowed by host", 16},
};
// 101 is in both tables on purpose, to show which module wins.
const ZQW_RESOURCE_ENTRY kExtensionStrings[] = {
    {RT_STRING, 101, "extension text", 14},
    {RT_STRING, 102, "only in extension", 17},
};

}  // namespace

TEST(ResourceChain, ApplicationModuleIsAskedBeforeExtensions) {
  HINSTANCE host = ZqwRegisterResourceModule("host", kHostStrings, std::size(kHostStrings));
  HINSTANCE ext = ZqwRegisterResourceModule("ext", kExtensionStrings, std::size(kExtensionStrings));
  AfxSetResourceHandle(host);
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, ext));
  {
    CDynLinkLibrary library(state);
    CString s;
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_EQ(s, "host text");
    EXPECT_TRUE(s.LoadString(101));
    EXPECT_EQ(s, "shadowed by host");
    EXPECT_TRUE(s.LoadString(102));
    EXPECT_EQ(s, "only in extension");
    EXPECT_FALSE(s.LoadString(999));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(AfxIsModuleInChain(ext));
  }
  // The library object went out of scope, which took the extension off the chain; 102 is not found
  // any more.
  EXPECT_FALSE(AfxIsModuleInChain(ext));
  CString s;
  EXPECT_FALSE(s.LoadString(102));
  AfxSetResourceHandle(nullptr);
}

TEST(ResourceChain, NullModuleRefusesRegistration) {
  AFX_EXTENSION_MODULE state;
  EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
  EXPECT_FALSE(state.bInitialized);
}

TEST(ResourceChain, LoadStringATruncatesToTheBuffer) {
  HINSTANCE host = ZqwRegisterResourceModule("host2", kHostStrings, std::size(kHostStrings));
  char small[5];
  // Five bytes hold four characters and the NUL, and the result counts only the characters.
  EXPECT_EQ(LoadStringA(host, 100, small, sizeof small), 4);
  EXPECT_STREQ(small, "host");
  EXPECT_EQ(LoadStringA(host, 100, small, 0), 0);
}

TEST(MessageBox, AnswersFromTheQueueAndRecordsTheQuestion) {
  ZqwClearMessageBoxLog();
  ZqwQueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(AfxMessageBox("Delete?", MB_YESNOCANCEL, 48), IDNO);
  // Nobody answers: cancelled, never waits.
  EXPECT_EQ(AfxMessageBox("Again?", MB_OKCANCEL, 48), IDCANCEL);
  // An answer that the box has no button for is not taken.
  ZqwQueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(AfxMessageBox("Ok?", MB_OKCANCEL), IDCANCEL);
  // The two cancelled boxes are logged as well.
  ASSERT_EQ(ZqwMessageBoxCount(), 3u);
  EXPECT_STREQ(ZqwMessageBoxAt(0).text, "Delete?");
  EXPECT_EQ(ZqwMessageBoxAt(0).help_id, 48u);
  EXPECT_EQ(ZqwMessageBoxAt(0).type, MB_YESNOCANCEL);
  ZqwClearMessageBoxLog();
}
