// A database file (the family store, the security file) opened with plain SQLite, the way an
// outside tool opens it: to put rows in place before the code under test runs, to hold a lock
// while it runs, and to read back byte for byte what it wrote. Nothing of the host's store is
// used.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

class OutsideSqlite {
 public:
  enum class Mode { kReadOnly, kReadWrite, kCreate };

  // Every row of a query, each column as its bytes (NULL as nullopt); `error` says why the
  // query did not run (the file could not be opened, the statement not prepared).
  struct Answer {
    bool opened = false;
    std::string error;
    std::vector<std::vector<std::optional<std::string>>> rows;
    // The rows with NULL shown as `null_text`.
    std::vector<std::vector<std::string>> Texts(const std::string& null_text = "<null>") const {
      std::vector<std::vector<std::string>> texts;
      for (const auto& row : rows) {
        std::vector<std::string> columns;
        for (const auto& column : row) columns.push_back(column.value_or(null_text));
        texts.push_back(std::move(columns));
      }
      return texts;
    }
  };

  // `busy_timeout_ms`: how long a statement waits for a lock another connection holds (0: it
  // fails at once, as a tool that does not wait).
  explicit OutsideSqlite(const std::string& path, Mode mode = Mode::kReadWrite, int busy_timeout_ms = 0) {
    const int flags = mode == Mode::kReadOnly    ? SQLITE_OPEN_READONLY
                      : mode == Mode::kReadWrite ? SQLITE_OPEN_READWRITE
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    opened_ = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) == SQLITE_OK;
    if (!opened_) open_error_ = "cannot open " + path + ": " + sqlite3_errmsg(db_);
    if (busy_timeout_ms > 0) sqlite3_busy_timeout(db_, busy_timeout_ms);
  }
  ~OutsideSqlite() { sqlite3_close_v2(db_); }
  OutsideSqlite(const OutsideSqlite&) = delete;
  OutsideSqlite& operator=(const OutsideSqlite&) = delete;

  bool opened() const { return opened_; }

  // Runs a script of statements; "" when every one ran, else SQLite's message.
  std::string Run(const std::string& sql) const {
    if (!opened_) return open_error_;
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error != nullptr ? error : (rc == SQLITE_OK ? "" : sqlite3_errstr(rc));
    sqlite3_free(error);
    return message;
  }

  // Runs one statement with ?1, ?2, ... bound to `blobs`; "" when it ran to its end, else
  // SQLite's message.
  std::string RunWith(const std::string& sql, const std::vector<std::string>& blobs) const {
    if (!opened_) return open_error_;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    for (size_t i = 0; i < blobs.size(); ++i)
      sqlite3_bind_blob(statement, static_cast<int>(i + 1), blobs[i].data(), static_cast<int>(blobs[i].size()),
                        SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement);
    const std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return message;
  }

  Answer Query(const std::string& sql) const {
    Answer answer;
    answer.opened = opened_;
    if (!opened_) {
      answer.error = open_error_;
      return answer;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      answer.error = sqlite3_errmsg(db_);
      return answer;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::optional<std::string>> row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
          row.emplace_back();
          continue;
        }
        const void* bytes = sqlite3_column_blob(statement, column);
        row.emplace_back(std::string(static_cast<const char*>(bytes != nullptr ? bytes : ""),
                                     static_cast<size_t>(sqlite3_column_bytes(statement, column))));
      }
      answer.rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return answer;
  }

  // The first column of the first row (NULL as no bytes); nullopt when there is no row.
  std::optional<std::string> First(const std::string& sql) const {
    const Answer answer = Query(sql);
    if (answer.rows.empty() || answer.rows[0].empty()) return std::nullopt;
    return answer.rows[0][0].value_or("");
  }

 private:
  sqlite3* db_ = nullptr;
  bool opened_ = false;
  std::string open_error_;
};
