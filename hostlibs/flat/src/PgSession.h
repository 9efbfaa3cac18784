// One connection to a server per process and URI, shared by the family store and the security
// store that a command uses: a command on a server store connects (and authenticates) once,
// not once for the users and again for the documents. Whoever uses the connection holds the
// session's lock for the whole of one call, so the two stores never interleave on it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "PgConnection.h"
#include "StoreResult.h"

namespace zqwflat {

struct PgSession {
  std::mutex lock;
  std::unique_ptr<PgConnection> connection;
};

// The session of this process on the server the URI names, connected and its tables checked
// (CheckServerSchema) when it was first made; a session made by the parent of a forked
// process is never handed out in the child.
StoreResult OpenSession(const std::string& uri, std::shared_ptr<PgSession>* session);

}  // namespace zqwflat
