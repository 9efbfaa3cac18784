// Tests that run once on the data folder's family.db and once on a database of their own on the
// suite's PostgreSQL server (ZQW_STORE names it while the test runs, so every store the test
// opens, in this process or a child, is the server's); skipped, with the reason, where the suite
// started no server: TEST_P on a fixture derived from EachStoreTest<Base>, with
// ZQW_ON_EACH_STORE(Suite).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PgTestServer.h"

enum class StoreKind { kSqlite, kPostgres };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kPostgres ? "PostgreSQL" : "SQLite";
}

template <class Base = ::testing::Test>
class EachStoreTest : public Base, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (GetParam() != StoreKind::kPostgres) return;
    server_.emplace();
    if (!server_->skip_reason().empty()) GTEST_SKIP() << server_->skip_reason();
    ASSERT_TRUE(server_->ready()) << server_->error();
  }
  // Whether this run's store is the server's database.
  bool OnServer() const { return server_.has_value(); }

  std::optional<PgTestDatabase> server_;
};

#define ZQW_ON_EACH_STORE(Suite) \
  INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values(StoreKind::kSqlite, StoreKind::kPostgres), StoreName)
