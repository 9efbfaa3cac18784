// The open family store of the current data folder. Opening a database and checking its
// tables costs far more than a read, and the review module opens and releases a handle
// around every read and write, so the connection stays open between handles. It is keyed by
// the database's path and file identity: a changed $ZQW_HOME, or a family.db removed or
// replaced behind our back, gets a connection of its own. A store on a PostgreSQL server
// (ZQW_STORE, zqwflat/StoreLocation.h) is keyed by its URI.
#pragma once

#include <memory>

#include "StoreBackend.h"
#include "StoreResult.h"

namespace zqwflat {

// The store named now by ZQW_STORE: the server it names, or the SQLite file (by default
// family.db of the data folder named by GetLongDataPath), opened (and for the data folder's
// file, the folder and database created) when needed.
StoreResult AcquireStore(std::shared_ptr<StoreBackend>* store);

}  // namespace zqwflat
