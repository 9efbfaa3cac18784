// A temporary data folder with the host's family store, for tests of the review store and the
// queries: put a stored value in place the way the host would, read back what the module
// stored and the audit events it recorded with plain SQLite (or libpq, for a test run on the
// suite's PostgreSQL server: ReviewStoreOnEachStore.h), and read the error log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AuditEvent.h"
#include "FileBytes.h"
#include "OutsideSqlite.h"
#include "ReviewDocumentText.h"
#include "TempHome.h"
#include "host/zqwflat.h"
#include "store/TaxRev.h"

namespace reviewtest {

inline constexpr long kFamily = 7;
inline constexpr int kSelector = 0;
inline constexpr long kClient = 17;

using review_text::Bars;
using review_text::ClientDocument;
using review_text::kDeclaration;
using review_text::Quotes;
using review_text::StoredForm;

class ReviewStoreTest : public ::testing::Test {
 protected:
  // Rows of one SQL query on family.db, each column as text (NULL as "<null>"); none when
  // there is no family.db.
  std::vector<std::vector<std::string>> Query(const std::string& sql) {
    if (server_query_) return server_query_(sql);
    const OutsideSqlite::Answer answer =
        OutsideSqlite(home_.file("family.db"), OutsideSqlite::Mode::kReadOnly).Query(sql);
    if (answer.opened && !answer.error.empty()) ADD_FAILURE() << "query failed: " << answer.error << "\n" << sql;
    return answer.Texts();
  }

  // Changes family.db the way an outside tool would.
  void Execute(const std::string& sql) {
    const OutsideSqlite db(home_.file("family.db"), OutsideSqlite::Mode::kCreate);
    ASSERT_TRUE(db.opened());
    ASSERT_EQ(db.Run(sql), "");
  }

  // Puts value (any bytes up to its first zero) in place as the client's review document.
  void StoreRaw(const std::string& value, long client = kClient) {
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(kFamily, kSelector, 0, &status);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(ZQFlat_SetVarValue(family, client, "ZQFIELDREVIEW", value.c_str()), ZQFLAT_OK);
    ZQFlat_ReleaseFamHandle(family, 1, &status);
  }

  void StoreDocument(const std::string& body, long client = kClient) { StoreRaw(StoredForm(body), client); }

  // What the family store holds for the client's review document; "<absent>" when nothing.
  std::string Stored(long client = kClient) {
    const auto rows = Query(StoredValueSql(client));
    return rows.empty() ? "<absent>" : rows[0][0];
  }

  std::vector<AuditEvent> AuditEvents() {
    std::vector<AuditEvent> events;
    for (const auto& row : Query(AuditEventsSql())) {
      events.push_back({std::stol(row[1]), std::stol(row[2]), std::stoi(row[0]), std::stoi(row[3]), std::stol(row[4]),
                        row[5] == "<null>" ? std::string() : row[5]});
    }
    return events;
  }

  std::string ErrorLog() { return ReadFileBytes(home_.file("zqw-error.log")); }

  // A context of the client for plan_bit, initialised and loaded.
  std::unique_ptr<cTaxRev> Load(int plan_bit, const char* user = "ab1", long client = kClient, long audit_value = 0) {
    auto context = std::make_unique<cTaxRev>();
    context->Initialise(client, kFamily, plan_bit, kSelector, 0, const_cast<char*>(user), audit_value);
    EXPECT_EQ(context->ReadBuffer(), 0);
    return context;
  }

  TempHome home_;
  // Set when the test's store is on a server: how its tables are read there.
  std::function<std::vector<std::vector<std::string>>(const std::string&)> server_query_;

 private:
  static std::string StoredValueSql(long client);
  static std::string AuditEventsSql();
};

}  // namespace reviewtest

namespace reviewtest {
inline std::string ReviewStoreTest::StoredValueSql(long client) {
  return "SELECT value FROM client_vars WHERE client_id = " + std::to_string(client) +
         " AND family_id = " + std::to_string(kFamily) + " AND selector = " + std::to_string(kSelector) +
         " AND name = 'ZQFIELDREVIEW'";
}
inline std::string ReviewStoreTest::AuditEventsSql() {
  return "SELECT event_code, family_id, client_id, plan_char, audit_value, text FROM audit_events ORDER BY id";
}
}  // namespace reviewtest
