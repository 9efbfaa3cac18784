// The review store's tests on each store: family.db and the suite's PostgreSQL server, whose
// tables the fixture's queries then read: TEST_P on a `using X = ReviewStoreOnEachStore;` with
// ZQW_ON_EACH_STORE(X).
#pragma once

#include <string>

#include "OnEachStore.h"
#include "ReviewStoreFixture.h"

namespace reviewtest {

class ReviewStoreOnEachStore : public EachStoreTest<ReviewStoreTest> {
 protected:
  void SetUp() override {
    EachStoreTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !OnServer()) return;
    server_query_ = [this](const std::string& sql) { return server_->Rows(sql); };
  }
};

}  // namespace reviewtest
