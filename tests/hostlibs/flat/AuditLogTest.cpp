// The audit log: one row per event, in order, in family.db beside the variables, whether or
// not a family handle is open.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "StoreTestSupport.h"
#include "TempHome.h"

namespace {

// Records events through ZQAudit_RecordEvent in a fresh TempHome and reads the rows back by SQL
// through OnEachStore, so the same checks run on each store. One test records with no family
// handle open and checks order, columns and time; the other records while a handle is open and
// looks for the row beside the stored variable.
class AuditLogOn : public OnEachStore {};
ZQW_ON_EACH_STORE(AuditLogOn);

TEST_P(AuditLogOn, RecordsEventsInOrderWithTheirColumns) {
  TempHome home;
  const std::time_t before = std::time(nullptr);
  EXPECT_EQ(ZQAudit_RecordEvent(39, 5, 17, 'A', 7, ""), 0);
  EXPECT_EQ(ZQAudit_RecordEvent(43, 5, 17, 'A', 7, nullptr), 0);
  EXPECT_EQ(ZQAudit_RecordEvent(44, 6, 18, '0', -1, "note \xe9 'x'"), 0);

  const auto rows = Rows(home,
                         "SELECT id, family_id, client_id, event_code, plan_char, audit_value, text, recorded_at FROM "
                         "audit_events ORDER BY id");
  ASSERT_EQ(rows.size(), 3u);
  // The character is stored as its code, 'A' as 65 and '0' as 48, and a null text reads back as an
  // empty text, not as "<null>".
  const std::vector<std::vector<std::string>> expected = {{"5", "17", "39", "65", "7", ""},
                                                          {"5", "17", "43", "65", "7", ""},
                                                          {"6", "18", "44", "48", "-1", "note \xe9 'x'"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(std::vector<std::string>(rows[i].begin() + 1, rows[i].begin() + 7), expected[i]);
    EXPECT_TRUE(std::regex_match(rows[i][7], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << rows[i][7];
  }
  EXPECT_LT(std::stoi(rows[0][0]), std::stoi(rows[1][0]));
  // Local time, the second of recording.
  std::tm local{};
  localtime_r(&before, &local);
  char earliest[32];
  std::strftime(earliest, sizeof earliest, "%Y-%m-%d %H:%M:%S", &local);
  // With the year first and every field of fixed width, these texts sort as the times do, so
  // comparing strings is enough.
  EXPECT_GE(rows[0][7], std::string(earliest));
}

TEST_P(AuditLogOn, SharesTheDatabaseWithOpenFamilyHandles) {
  TempHome home;
  FamilyHandle family(5, 1);
  ASSERT_EQ(family.Set(17, "ZQFIELDREVIEW", "doc"), ZQFLAT_OK);
  EXPECT_EQ(ZQAudit_RecordEvent(38, 5, 17, 'B', 0, ""), 0);
  // The row must be there while the handle is still open.
  EXPECT_EQ(Count(home, "audit_events"), "1");
  EXPECT_EQ(Count(home, "client_vars"), "1");
}

}  // namespace
