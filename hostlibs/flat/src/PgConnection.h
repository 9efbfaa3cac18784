// A connection to the office's PostgreSQL server through libpq, and its results, as owning
// handles. The connection is made with the store's defaults (timeouts, Windows-1252 text)
// under whatever the URI itself says, and a URI that holds a password is refused before
// anything is sent: passwords belong in a password file or the server's own authentication.
// Every message it gives is one line and never repeats the URI.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

#include "ServerLocation.h"
#include "StoreResult.h"

namespace zqwflat {

struct ClearResult {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, ClearResult>;

// A parameter of a statement: text (numbers in decimal, names and notes in Windows-1252) or
// bytes sent as they are.
struct PgParameter {
  std::string text;
  bool binary = false;
  bool null = false;  // SQL NULL; text is not sent
};

class PgConnection {
 public:
  // Connects to the server the URI names (`postgresql://...`; an empty host, port, user or
  // database falls back on the PG* environment as libpq does).
  static StoreResult Open(const std::string& uri, std::unique_ptr<PgConnection>* connection);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Connects again when the connection was lost: called where a transaction begins, never
  // inside one, so no statement of a transaction runs on a connection the others did not.
  StoreResult EnsureConnected(const char* doing);
  // Runs one statement with bound parameters; binary results when asked. Fails with
  // "<doing> <server>: <cause>" on one line.
  StoreResult Run(const char* sql, const std::vector<PgParameter>& parameters, bool binary_results, const char* doing,
                  PgResult* result);
  // The same without parameters or result (BEGIN, COMMIT, ROLLBACK, set-up).
  StoreResult Exec(const char* sql, const char* doing);

  // "the family store server HOST:PORT, database NAME": how messages name the server.
  const std::string& description() const { return description_; }

 private:
  explicit PgConnection(PGconn* connection);
  StoreResult Failure(const char* doing, const PGresult* result) const;

  PGconn* connection_;
  std::string description_;
};

// A bigint column of a binary result; 0 when NULL.
long long PgBigInt(const PGresult* result, int row, int column);
// A column of a binary result as its bytes (bytea as stored, text in Windows-1252); empty when NULL.
std::string PgBytes(const PGresult* result, int row, int column);

// libpq's message made one line: newlines become "; ", runs of spaces one, ends trimmed.
std::string OneLine(const char* message);

}  // namespace zqwflat
