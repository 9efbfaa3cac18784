// Helpers of the family store tests: a handle that gives itself back, plain SQLite access to
// family.db, the way an outside tool reads it, and a fixture that runs a test on each store
// (OnEachStore.h) and reads either one.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OnEachStore.h"
#include "OutsideSqlite.h"
#include "TempHome.h"
#include "host/zqwflat.h"

struct FamilyHandle {
  FamilyHandle(long family_id, int selector) { handle = ZQFlat_GetFamHandle(family_id, selector, 0, &status); }
  ~FamilyHandle() {
    int released = status;
    ZQFlat_ReleaseFamHandle(handle, 1, &released);
  }
  FamilyHandle(const FamilyHandle&) = delete;
  FamilyHandle& operator=(const FamilyHandle&) = delete;

  std::string Get(long client_id, const char* name, int capacity = 50000, int* code = nullptr) const {
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 1, 'Z');
    const int result = ZQFlat_GetVarValue(handle, client_id, name, buffer.data(), capacity);
    if (code != nullptr) *code = result;
    return std::string(buffer.data());
  }
  int Set(long client_id, const char* name, const std::string& text) const {
    return ZQFlat_SetVarValue(handle, client_id, name, text.c_str());
  }

  ZQFHANDLE handle = nullptr;
  int status = -1;
};

// A direct connection to a database file, for checking what the store wrote.
class Database {
 public:
  explicit Database(const std::string& path) : connection_(path) {}
  bool Exec(const std::string& sql) const { return connection_.Run(sql).empty(); }
  // Every row of a query, each column as text (BLOBs byte for byte, NULL as "<null>"); one row
  // "error: ..." when it could not run.
  std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
    const OutsideSqlite::Answer answer = connection_.Query(sql);
    if (!answer.error.empty()) return {{"error: " + answer.error}};
    return answer.Texts();
  }

 private:
  OutsideSqlite connection_;
};

// Queries go to whichever store the test uses; tables and columns are the same on both.
class OnEachStore : public EachStoreTest<> {
 protected:
  std::vector<std::vector<std::string>> Rows(const TempHome& home, const std::string& sql) const {
    return server_ ? server_->Rows(sql) : Database(home.file("family.db")).Rows(sql);
  }
  std::string Count(const TempHome& home, const std::string& table) const {
    return Rows(home, "SELECT COUNT(*) FROM " + table)[0][0];
  }
  // The event codes of the audit log in order, comma-separated.
  std::string EventCodes(const TempHome& home) const {
    std::string codes;
    for (const auto& row : Rows(home, "SELECT event_code FROM audit_events ORDER BY id"))
      codes += (codes.empty() ? "" : ",") + row[0];
    return codes;
  }
};
