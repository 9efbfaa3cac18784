/*
 * Keeps one libpq connection, runs statements on it and turns every failure into a one-line
 * StoreResult. Open checks the URI, connects, applies the session settings and hands the object
 * over only when all of that worked. Run and Exec send statements and leave failures to Failure,
 * which flattens libpq's text with OneLine. Neither reconnects by itself, so a caller runs
 * EnsureConnected first, before a transaction begins. Nothing here locks, and libpq allows one
 * thread at a time on a PGconn, so callers must take turns.
 */
#include "PgConnection.h"

#include <endian.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace zqwflat {
namespace {

// Defaults that the URI may override: a server that does not answer is given up on instead
// of waited for, and a write never waits for ever on a lock another connection holds.
constexpr const char* kConnectTimeoutSeconds = "10";
// Counted in milliseconds, while connect_timeout counts seconds: 30000 lets sent data stay
// unacknowledged for 30 seconds before the connection is dropped.
constexpr const char* kTcpUserTimeoutMilliseconds = "30000";
// These settings belong to the server session and are gone after a reset, so EnsureConnected sends
// them again. Being several statements in one string, they need PQexec; PQexecParams takes only
// one.
constexpr const char* kSessionSettings =
    "SET client_encoding = 'WIN1252'; SET client_min_messages = 'warning'; SET statement_timeout = '30s'; SET "
    "lock_timeout = '10s';"
    " SET idle_in_transaction_session_timeout = '60s'";

struct FreeOptions {
  void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

std::string Describe(PGconn* connection) {
  // The parts come from libpq, not from the URI text, so a user name or an option in the URI does
  // not reach a message. Host db1, port 5432 and database office give "the family store server
  // db1:5432, database office".
  const char* host = PQhost(connection);
  const char* port = PQport(connection);
  const char* database = PQdb(connection);
  std::string text = "the family store server ";
  text += host != nullptr && *host != '\0' ? host : "(local socket)";
  if (port != nullptr && *port != '\0') text += std::string(":") + port;
  if (database != nullptr && *database != '\0') text += std::string(", database ") + database;
  return text;
}

// Refuses a URI that libpq cannot read or that carries a password; says which without
// repeating it.
StoreResult CheckUri(const std::string& uri) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, FreeOptions> options(PQconninfoParse(uri.c_str(), &error));
  if (options == nullptr) {
    std::string why = error != nullptr ? OneLine(error) : "out of memory";
    // The text is libpq's allocation and was copied into why first; when it is null, freeing it
    // does nothing.
    PQfreemem(error);
    return StoreResult::Failed("the family store's PostgreSQL URI cannot be read: " + why);
  }
  // The array ends at an entry with a null keyword, and val is null for an option the URI does not
  // set. An empty password passes.
  for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option) {
    if (std::string(option->keyword) == "password" && option->val != nullptr && *option->val != '\0')
      return StoreResult::Failed(
          "the family store's PostgreSQL URI holds a password; name a password file instead "
          "(passfile=FILE, or ~/.pgpass) or use the server's own authentication");
  }
  return StoreResult::Ok();
}

}  // namespace

long long PgBigInt(const PGresult* result, int row, int column) {
  // Only an eight-byte value is decoded, so a four-byte integer column would read as 0: queries
  // must select a bigint here.
  if (PQgetisnull(result, row, column) || PQgetlength(result, row, column) != 8) return 0;
  std::uint64_t network = 0;
  // Copied because the buffer need not be aligned for a 64-bit read. Binary integers arrive with
  // the high byte first: six zero bytes, then 1 and 2, give 258.
  std::memcpy(&network, PQgetvalue(result, row, column), sizeof network);
  return static_cast<long long>(be64toh(network));
}

std::string PgBytes(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return {};
  // The length is passed because a bytea may contain zero bytes, which would cut off a plain C
  // string.
  return std::string(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
}

std::string OneLine(const char* message) {
  std::string line;
  for (const char* c = message != nullptr ? message : ""; *c != '\0'; ++c) {
    if (*c == '\n' || *c == '\r') {
      if (!line.empty() && line.back() != ' ') line += "; ";
    } else if (*c == ' ' || *c == '\t') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += *c;
    }
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == ';')) line.pop_back();
  return line.empty() ? "no message from the server" : line;
}

// Takes ownership of the PGconn. The description is built once, so messages can still name the
// server after the connection is lost.
PgConnection::PgConnection(PGconn* connection) : connection_(connection), description_(Describe(connection)) {}

PgConnection::~PgConnection() { PQfinish(connection_); }

StoreResult PgConnection::Open(const std::string& uri, std::unique_ptr<PgConnection>* connection) {
  if (StoreResult checked = CheckUri(uri); !checked.ok()) return checked;
  // The URI is expanded in the place of dbname, so what it says overrides the defaults before it.
  const char* const keywords[] = {"connect_timeout", "tcp_user_timeout", "application_name", "dbname", nullptr};
  // Paired with keywords by position, both ending in null. A URI with connect_timeout=3 therefore
  // wins over the 10 given first.
  const char* const values[] = {kConnectTimeoutSeconds, kTcpUserTimeoutMilliseconds, "zqwrev", uri.c_str(), nullptr};
  PGconn* made = PQconnectdbParams(keywords, values, /*expand_dbname=*/1);
  if (made == nullptr) return StoreResult::Failed("cannot connect to the family store server: out of memory");
  // A failed attempt still returns a PGconn that must be finished, so it gets its owner before the
  // status is looked at.
  std::unique_ptr<PgConnection> opened(new PgConnection(made));
  if (PQstatus(made) != CONNECTION_OK)
    return StoreResult::Failed("cannot connect to " + opened->description_ + ": " + OneLine(PQerrorMessage(made)));
  // The caller's pointer is set only after this succeeds, so nobody receives a connection without
  // its encoding and timeouts.
  if (StoreResult set = opened->Exec(kSessionSettings, "cannot set up the connection to"); !set.ok()) return set;
  *connection = std::move(opened);
  return StoreResult::Ok();
}

StoreResult PgConnection::Failure(const char* doing, const PGresult* result) const {
  const char* message = result != nullptr ? PQresultErrorMessage(result) : nullptr;
  // There may be no result at all, for example when the statement could not be sent; the
  // connection then holds the message.
  if (message == nullptr || *message == '\0') message = PQerrorMessage(connection_);
  std::string why = OneLine(message);
  // When the connection breaks, the client may not know whether its last statement took effect, so
  // the message promises only that nothing is half stored.
  if (PQstatus(connection_) == CONNECTION_BAD)
    why = "the connection was lost (" + why + "); a change is stored whole or not at all";
  return StoreResult::Failed(std::string(doing) + " " + description_ + ": " + why);
}

StoreResult PgConnection::EnsureConnected(const char* doing) {
  // PQstatus sends nothing: it reports what libpq last noticed. A connection that dropped while
  // idle shows as lost only after a statement has failed on it, and the next call here then
  // reconnects.
  if (PQstatus(connection_) == CONNECTION_OK) return StoreResult::Ok();
  // Connects again with the same parameters but as a new server session: an open transaction, its
  // locks and the settings are gone.
  PQreset(connection_);
  if (PQstatus(connection_) != CONNECTION_OK)
    return StoreResult::Failed(std::string(doing) + " " + description_ + ": cannot connect again (" +
                               OneLine(PQerrorMessage(connection_)) + ")");
  PgResult set(PQexec(connection_, kSessionSettings));
  if (PQresultStatus(set.get()) != PGRES_COMMAND_OK) return Failure(doing, set.get());
  return StoreResult::Ok();
}

StoreResult PgConnection::Run(const char* sql, const std::vector<PgParameter>& parameters, bool binary_results,
                              const char* doing, PgResult* result) {
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const PgParameter& parameter : parameters) {
    // The arrays point into parameters, which must stay unchanged until the call returns. Text
    // values are read up to their terminating zero; the lengths count only for binary ones.
    values.push_back(parameter.null ? nullptr : parameter.text.data());
    lengths.push_back(static_cast<int>(parameter.text.size()));
    formats.push_back(parameter.binary ? 1 : 0);
  }
  // No parameter types are given, so the server infers them from the statement or from casts such
  // as $6::bigint.
  result->reset(PQexecParams(connection_, sql, static_cast<int>(parameters.size()), nullptr, values.data(),
                             lengths.data(), formats.data(), binary_results ? 1 : 0));
  const ExecStatusType status = PQresultStatus(result->get());
  // Without RETURNING an INSERT ends as COMMAND_OK; a SELECT or RETURNING ends as TUPLES_OK even
  // with no rows, so callers must count the rows themselves.
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return StoreResult::Ok();
  return Failure(doing, result->get());
}

StoreResult PgConnection::Exec(const char* sql, const char* doing) {
  PgResult result(PQexec(connection_, sql));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return StoreResult::Ok();
  return Failure(doing, result.get());
}

}  // namespace zqwflat
