// The sort-list loader: the module-wide sort list read from the forms file's "TZ0O" record.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FileBytes.h"
#include "FormsFileBytes.h"
#include "TempHome.h"
#include "dialogs/SortList.h"
#include "dialogs/TaxForms.h"
#include "host/zqwUtil.h"

namespace {

using forms_bytes::Entry;

// Builds a small forms file in a temporary folder, opens it and checks what LoadSortList leaves in
// the list that HeldSortList returns. That list belongs to the module and outlives a single test,
// so TearDown releases it. A load is judged by its return value, the held text or null pointer,
// and the number of failure lines in the error log.
constexpr const char* kSortListKey = "TZ0O";

class SortListLoader : public ::testing::Test {
 protected:
  void SetUp() override { ZqwSetTraceFile(nullptr); }
  void TearDown() override {
    ReleaseSortList();
    ZqwSetTraceFile(stdout);
  }
  void OpenWith(const std::vector<Entry>& entries) {
    WriteFileBytes(home_.path() / "support" / "ZQ2WFO25", forms_bytes::forms_file(entries));
    ASSERT_NE(forms_.Open(2, 2025), 0);
  }
  std::string ErrorLog() const { return ReadFileBytes(home_.file("zqw-error.log")); }
  // The search resumes one byte past each hit, so the count covers the whole log so far, not just
  // the last load.
  size_t LoggedFailures() const {
    const std::string log = ErrorLog();
    size_t count = 0;
    for (size_t at = log.find("Could not read sort list"); at != std::string::npos;
         at = log.find("Could not read sort list", at + 1))
      ++count;
    return count;
  }
  TempHome home_;
  CTaxForms forms_;
};

TEST_F(SortListLoader, HoldsTheRecordAsATerminatedText) {
  // The record holds no zero byte: the list still ends at its last byte.
  OpenWith({{"F10E", "title"}, {kSortListKey, "*F10F10*F20F10*T1 T1 "}});
  ASSERT_TRUE(LoadSortList(&forms_));
  ASSERT_NE(HeldSortList(), nullptr);
  EXPECT_STREQ(HeldSortList(), "*F10F10*F20F10*T1 T1 ");
  EXPECT_EQ(LoggedFailures(), 0u);
}

TEST_F(SortListLoader, AListWithAZeroInsideEndsThere) {
  // The length 15 is 7 characters, the zero and 7 more; without it the string would end at the
  // zero and the second half would never reach the file.
  OpenWith({{kSortListKey, std::string("*F10F10\0*F20F20", 15)}});
  ASSERT_TRUE(LoadSortList(&forms_));
  EXPECT_STREQ(HeldSortList(), "*F10F10");
}

TEST_F(SortListLoader, ANullReaderTouchesNothing) {
  OpenWith({{kSortListKey, "*AAAAAA"}});
  ASSERT_TRUE(LoadSortList(&forms_));
  EXPECT_FALSE(LoadSortList(nullptr));
  EXPECT_STREQ(HeldSortList(), "*AAAAAA");
  EXPECT_EQ(LoggedFailures(), 0u);
}

TEST_F(SortListLoader, FailuresLogAndLeaveNoListHeld) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      {"no sort list record", {{"F10E", "title"}}},
      {"an empty record", {{kSortListKey, ""}}},
      {"a record cut short by the end of the file", {{kSortListKey, "*F10F10", std::nullopt, 4000}}},
  };
  size_t expected_failures = 0;
  for (const Case& c : cases) {
    // A good list is loaded first in each round, so the null pointer below proves a release.
    OpenWith({{kSortListKey, "*OLDOLD"}});
    ASSERT_TRUE(LoadSortList(&forms_));
    OpenWith(c.entries);
    EXPECT_FALSE(LoadSortList(&forms_)) << c.what;
    EXPECT_EQ(HeldSortList(), nullptr) << c.what;  // the earlier list is released too
    // The rounds share one log, so the total must run 1, 2, 3.
    EXPECT_EQ(LoggedFailures(), ++expected_failures) << c.what;
  }
}

TEST_F(SortListLoader, AClosedReaderFailsWithTheLogLine) {
  CTaxForms closed;
  EXPECT_FALSE(LoadSortList(&closed));
  EXPECT_EQ(HeldSortList(), nullptr);
  EXPECT_EQ(LoggedFailures(), 1u);
}

}  // namespace
