#include "FamilyStoreSchema.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "zqwsqlite/Handles.h"

#include "StoreFailure.h"

namespace zqwflat {

using zqwsqlite::Connection;
using zqwsqlite::Statement;
using zqwsqlite::StatementUse;
namespace {

// How long set-up waits for other processes that set up or write the same file.
constexpr std::chrono::seconds kSetUpPatience{20};

// Each table's definition after "CREATE TABLE " (and "IF NOT EXISTS " when it is created):
// SQLite keeps a table's definition as "CREATE TABLE " and this text.
#define ZQW_CLIENT_VARS                                                                         \
  "client_vars( family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT, value BLOB," \
  " PRIMARY KEY(family_id, selector, client_id, name))"
#define ZQW_AUDIT_EVENTS                                                                            \
  "audit_events( id INTEGER PRIMARY KEY, family_id INTEGER, client_id INTEGER, event_code INTEGER," \
  " plan_char INTEGER, audit_value INTEGER, text TEXT, recorded_at TEXT)"
// Kept apart from client_vars, whose five columns outside tools rely on (also when they add
// rows by position); a variable without a row here is at version 0.
#define ZQW_VERSIONS                                                                                \
  "client_var_versions( family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT, version" \
  " INTEGER NOT NULL, PRIMARY KEY(family_id, selector, client_id, name))"

constexpr const char* kCreateClientVars = "CREATE TABLE IF NOT EXISTS " ZQW_CLIENT_VARS;
constexpr const char* kCreateAuditEvents = "CREATE TABLE IF NOT EXISTS " ZQW_AUDIT_EVENTS;
constexpr const char* kCreateVersions = "CREATE TABLE IF NOT EXISTS " ZQW_VERSIONS;
// The definitions of a file this program made, as SQLite keeps them.
constexpr const char* kMadeDefinitions[] = {"CREATE TABLE " ZQW_CLIENT_VARS, "CREATE TABLE " ZQW_AUDIT_EVENTS,
                                            "CREATE TABLE " ZQW_VERSIONS};
#undef ZQW_CLIENT_VARS
#undef ZQW_AUDIT_EVENTS
#undef ZQW_VERSIONS

const std::set<std::string> kClientVarsColumns = {"family_id", "selector", "client_id", "name", "value"};
const std::set<std::string> kVersionColumns = {"family_id", "selector", "client_id", "name", "version"};
const std::set<std::string> kAuditColumns = {"id",        "family_id",   "client_id", "event_code",
                                             "plan_char", "audit_value", "text",      "recorded_at"};

bool IsBusy(sqlite3* connection) {
  const int code = sqlite3_extended_errcode(connection) & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// One pass of set-up; *busy tells a failure worth another try from one that is final.
class SetUp {
 public:
  SetUp(sqlite3* connection, const std::string& path) : connection_(connection), path_(path) {}

  StoreResult Run(bool* busy) {
    *busy = false;
    // A file whose three tables are defined as this program defines them has our columns
    // (SQLite reads a table's columns from its definition, and rewrites the definition on
    // every change of them); anything else is looked at column by column.
    bool ours = false;
    if (!DefinedAsMade(&ours)) return Fail("cannot read the tables of", busy);
    Tables tables;
    if (!ours) {
      if (!Inspect(&tables)) return Fail("cannot read the tables of", busy);
      if (StoreResult checked = Check(tables); !checked.ok()) return checked;
    }
    std::string mode;
    if (!Query("PRAGMA journal_mode", &mode)) return Fail("cannot read the journal mode of", busy);
    if (mode != "wal") {
      if (!Query("PRAGMA journal_mode=WAL", &mode)) return Fail("cannot switch the journal of", busy);
      if (mode != "wal") {
        // Another connection held the file: the mode stays as it was until it lets go.
        *busy = true;
        return StoreResult::Failed("cannot switch the journal of " + path_ + " to WAL: it is in use");
      }
    }
    if (ours || (!tables.client_vars.empty() && !tables.audit_events.empty() && !tables.versions.empty()))
      return StoreResult::Ok();
    // Created or upgraded in one transaction, looked at again inside it: another process may
    // have done it since.
    if (!Exec("BEGIN IMMEDIATE")) return Fail("cannot set up", busy);
    StoreResult result = CreateWithinTransaction(busy);
    if (result.ok() && !Exec("COMMIT")) result = Fail("cannot set up", busy);
    if (!result.ok()) Exec("ROLLBACK");
    return result;
  }

 private:
  struct Tables {
    std::set<std::string> client_vars;
    std::set<std::string> audit_events;
    std::set<std::string> versions;
  };

  StoreResult Fail(const char* doing, bool* busy) const {
    *busy = IsBusy(connection_);
    return StoreResult::Failed(DescribeFailure(connection_, doing, path_));
  }

  bool Exec(const char* sql) { return sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // The first column of the first row as text.
  bool Query(const char* sql, std::string* value) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection_, sql, -1, &prepared, nullptr) != SQLITE_OK) return false;
    Statement statement(prepared);
    const int status = sqlite3_step(prepared);
    if (status != SQLITE_ROW && status != SQLITE_DONE) return false;
    const unsigned char* text = status == SQLITE_ROW ? sqlite3_column_text(prepared, 0) : nullptr;
    *value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    return true;
  }

  // *ours: the main database's client_vars, audit_events and client_var_versions are tables
  // defined word for word as this program creates them.
  bool DefinedAsMade(bool* ours) {
    static constexpr const char* kDefinitions =
        "SELECT sql FROM main.sqlite_master WHERE type = 'table'"
        " AND name IN ('client_vars', 'audit_events', 'client_var_versions')";
    *ours = false;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection_, kDefinitions, -1, &prepared, nullptr) != SQLITE_OK) return false;
    Statement statement(prepared);
    bool found[std::size(kMadeDefinitions)] = {};
    int status;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
      const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
      for (std::size_t i = 0; sql != nullptr && i < std::size(kMadeDefinitions); ++i)
        if (std::strcmp(sql, kMadeDefinitions[i]) == 0) found[i] = true;
    }
    if (status != SQLITE_DONE) return false;
    *ours = std::all_of(std::begin(found), std::end(found), [](bool f) { return f; });
    return true;
  }

  bool Columns(const char* table, std::set<std::string>* columns) {
    const std::string sql = std::string("PRAGMA table_info(") + table + ")";
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection_, sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK) return false;
    Statement statement(prepared);
    int status;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(prepared, 1);
      if (name != nullptr) columns->insert(reinterpret_cast<const char*>(name));
    }
    return status == SQLITE_DONE;
  }

  bool Inspect(Tables* tables) {
    tables->client_vars.clear();
    tables->audit_events.clear();
    tables->versions.clear();
    return Columns("client_vars", &tables->client_vars) && Columns("audit_events", &tables->audit_events) &&
           Columns("client_var_versions", &tables->versions);
  }

  StoreResult Foreign(const char* table, const std::set<std::string>& columns) const {
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
    return StoreResult::Failed(path_ + " is not a family store: its table " + table + " has the columns " + list +
                               "; it was left unchanged");
  }

  StoreResult Check(const Tables& tables) const {
    if (!tables.client_vars.empty() && tables.client_vars != kClientVarsColumns)
      return Foreign("client_vars", tables.client_vars);
    if (!tables.versions.empty() && tables.versions != kVersionColumns)
      return Foreign("client_var_versions", tables.versions);
    if (!tables.audit_events.empty() && tables.audit_events != kAuditColumns)
      return Foreign("audit_events", tables.audit_events);
    return StoreResult::Ok();
  }

  StoreResult CreateWithinTransaction(bool* busy) {
    Tables tables;
    if (!Inspect(&tables)) return Fail("cannot read the tables of", busy);
    if (StoreResult checked = Check(tables); !checked.ok()) return checked;
    if (!Exec(kCreateClientVars) || !Exec(kCreateAuditEvents) || !Exec(kCreateVersions))
      return Fail("cannot create the tables of", busy);
    return StoreResult::Ok();
  }

  sqlite3* connection_;
  const std::string& path_;
};

}  // namespace

StoreResult SetUpSchema(sqlite3* connection, const std::string& path) {
  const auto give_up = std::chrono::steady_clock::now() + kSetUpPatience;
  std::minstd_rand jitter(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (;;) {
    bool busy = false;
    StoreResult result = SetUp(connection, path).Run(&busy);
    if (result.ok() || !busy || std::chrono::steady_clock::now() >= give_up) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + jitter() % 25));
  }
}

}  // namespace zqwflat
