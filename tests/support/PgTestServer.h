// The suite's PostgreSQL server (tests/pgserver), as the tests use it: a database of its own
// for each test, holding the family store's tables, with ZQW_STORE naming it while the object
// lives; and plain libpq queries on it, the way an outside tool (psql) reads it.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "zqwflat/StoreLocation.h"

class PgTestDatabase {
 public:
  // Skipped (skip_reason() says why, in one line) when the suite started no server.
  PgTestDatabase() {
    const char* state = std::getenv("ZQW_TEST_PG_STATE");
#ifdef ZQW_TEST_PG_STATE
    if (state == nullptr || *state == '\0') state = ZQW_TEST_PG_STATE;
#endif
    if (state == nullptr || *state == '\0' || access(state, F_OK) != 0) {
      skip_reason_ = "no PostgreSQL test server: run the tests through ctest, which starts one (tests/pgserver)";
      return;
    }
    if (std::ifstream skipped(std::string(state) + "/skipped"); skipped) {
      std::getline(skipped, skip_reason_);
      return;
    }
    std::ifstream uri_file(std::string(state) + "/uri");
    std::string server_uri;
    if (!std::getline(uri_file, server_uri)) {
      skip_reason_ = "the PostgreSQL test server left no URI in " + std::string(state);
      return;
    }
    static std::atomic<int> counter{0};
    name_ = "zqw_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    admin_uri_ = server_uri;
    const std::size_t at = server_uri.find("/postgres?");
    uri_ = server_uri.substr(0, at) + "/" + name_ + server_uri.substr(at + std::string("/postgres").size());
    if (!AdminExec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)") || !AdminExec("CREATE DATABASE " + name_)) {
      error_ = "cannot create the test database: " + admin_error_;
      return;
    }
    if (zqwutil::Result made = zqwflat::CreateServerStore(uri_); !made) {
      error_ = made.error();
      return;
    }
    if (const char* old = std::getenv("ZQW_STORE")) previous_ = old;
    setenv("ZQW_STORE", uri_.c_str(), 1);
    ready_ = true;
  }
  ~PgTestDatabase() {
    if (ready_) {
      if (previous_) setenv("ZQW_STORE", previous_->c_str(), 1);
      else unsetenv("ZQW_STORE");
    }
    if (!name_.empty()) AdminExec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }
  PgTestDatabase(const PgTestDatabase&) = delete;
  PgTestDatabase& operator=(const PgTestDatabase&) = delete;

  bool ready() const { return ready_; }
  const std::string& skip_reason() const { return skip_reason_; }
  // Why a server that is there could not be used (a failure, not a skip).
  const std::string& error() const { return error_; }
  const std::string& uri() const { return uri_; }

  // Every row of a query, each column as text (bytea byte for byte, NULL as "<null>").
  std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    PGconn* connection = PQconnectdb(uri_.c_str());
    PQclear(PQexec(connection, "SET client_encoding = 'WIN1252'"));
    PGresult* result = PQexec(connection, sql.c_str());
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
      rows.push_back({std::string("error: ") + PQerrorMessage(connection)});
    } else {
      for (int row = 0; row < PQntuples(result); ++row) {
        std::vector<std::string> columns;
        for (int column = 0; column < PQnfields(result); ++column) {
          if (PQgetisnull(result, row, column)) {
            columns.push_back("<null>");
          } else if (PQftype(result, column) == kByteaType) {
            std::size_t length = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result, row, column)), &length);
            columns.emplace_back(reinterpret_cast<const char*>(bytes), length);
            PQfreemem(bytes);
          } else {
            columns.emplace_back(PQgetvalue(result, row, column));
          }
        }
        rows.push_back(std::move(columns));
      }
    }
    PQclear(result);
    PQfinish(connection);
    return rows;
  }
  bool Exec(const std::string& sql) const {
    PGconn* connection = PQconnectdb(uri_.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    PQfinish(connection);
    return ok;
  }

 private:
  static constexpr Oid kByteaType = 17;

  bool AdminExec(const std::string& sql) {
    PGconn* connection = PQconnectdb(admin_uri_.c_str());
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);  // "does not exist, skipping"
    PGresult* result = PQexec(connection, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok) admin_error_ = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    return ok;
  }

  std::string name_;
  std::string admin_uri_;
  std::string uri_;
  std::string skip_reason_;
  std::string error_;
  std::string admin_error_;
  std::optional<std::string> previous_;
  bool ready_ = false;
};
