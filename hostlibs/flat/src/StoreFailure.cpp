/*
 * Turns the error state of a SQLite connection into one line of text, putting a plain cause before
 * SQLite's own message where the code has one.
 */
#include "StoreFailure.h"

namespace zqwflat {
namespace {

const char* PlainCause(int extended_code) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 10,
  // SQLITE_IOERR.
  switch (extended_code & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the store is locked by another process";
    case SQLITE_READONLY: return "the store is read-only";
    case SQLITE_NOTADB: return "the file is not a family store";
    case SQLITE_CORRUPT: return "the file is damaged";
    case SQLITE_CANTOPEN: return "the file cannot be opened";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "permission denied";
    case SQLITE_IOERR: return "the disk could not be read or written";
    case SQLITE_NOMEM: return "out of memory";
    default: return nullptr;
  }
}

}  // namespace

std::string DescribeFailure(sqlite3* connection, const std::string& doing, const std::string& path) {
  // Without a connection there is no error state to ask, so the failure counts as SQLITE_CANTOPEN
  // and its text comes from the code alone.
  const int code = connection != nullptr ? sqlite3_extended_errcode(connection) : SQLITE_CANTOPEN;
  const char* const message = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
  const char* const cause = PlainCause(code);
  std::string text = doing + " " + path + ": ";
  if (cause != nullptr) return text + cause + " (" + message + ")";
  return text + message;
}

}  // namespace zqwflat
