/*
 * Hands out one connected session per URI to the stores of this process, from a table that keeps
 * only weak references, so a session ends with the last store holding it.
 */
#include "PgSession.h"

#include <unistd.h>

#include <map>

#include "PgSchema.h"

namespace zqwflat {
namespace {

struct Sessions {
  std::mutex mutex;
  struct Entry {
    std::weak_ptr<PgSession> session;
    pid_t process = 0;
  };
  std::map<std::string, Entry> by_uri;
};

Sessions& AllSessions() {
  static Sessions* sessions = new Sessions;  // never destroyed: stores may outlive static destruction
  return *sessions;
}

}  // namespace

StoreResult OpenSession(const std::string& uri, std::shared_ptr<PgSession>* session) {
  Sessions& sessions = AllSessions();
  // Held while connecting too, so two threads asking for the same URI cannot both connect.
  std::lock_guard<std::mutex> guard(sessions.mutex);
  Sessions::Entry& entry = sessions.by_uri[uri];
  // A forked child inherits the parent's entries, but its own process id differs, so it connects
  // anew.
  if (entry.process == ::getpid()) {
    if (std::shared_ptr<PgSession> open = entry.session.lock(); open != nullptr) {
      *session = std::move(open);
      return StoreResult::Ok();
    }
  }
  auto made = std::make_shared<PgSession>();
  if (StoreResult opened = PgConnection::Open(uri, &made->connection); !opened.ok()) return opened;
  if (StoreResult checked = CheckServerSchema(*made->connection); !checked.ok()) return checked;
  // Recorded only after both checks passed; after a failure the next call tries again.
  entry.session = made;
  entry.process = ::getpid();
  *session = std::move(made);
  return StoreResult::Ok();
}

}  // namespace zqwflat
