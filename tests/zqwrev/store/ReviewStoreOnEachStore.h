// The review store's tests on each store: family.db and the suite's PostgreSQL server.
#pragma once

#include <optional>
#include <string>

#include "PgTestServer.h"
#include "ReviewStoreFixture.h"

namespace reviewtest {

enum class StoreKind { kSqlite, kPostgres };

// The same tests once on family.db and once on a database of their own on the suite's
// PostgreSQL server (skipped, with the reason, where there is none): TEST_P on a
// `using X = ReviewStoreOnEachStore;` with ZQW_REVIEW_ON_EACH_STORE(X).
class ReviewStoreOnEachStore : public ReviewStoreTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    if (GetParam() != StoreKind::kPostgres) return;
    server_.emplace();
    if (!server_->skip_reason().empty()) GTEST_SKIP() << server_->skip_reason();
    ASSERT_TRUE(server_->ready()) << server_->error();
    server_query_ = [this](const std::string& sql) { return server_->Rows(sql); };
  }

  std::optional<PgTestDatabase> server_;
};

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kPostgres ? "PostgreSQL" : "SQLite";
}

#define ZQW_REVIEW_ON_EACH_STORE(Suite) \
  INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values(StoreKind::kSqlite, StoreKind::kPostgres), StoreName)

}  // namespace reviewtest
