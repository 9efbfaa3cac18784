// The open family store of the current data folder. Opening a database and checking its
// tables costs far more than a read, and the review module opens and releases a handle
// around every read and write, so the connection stays open between handles. It is keyed by
// the database's path and file identity: a changed $ZQW_HOME, or a family.db removed or
// replaced behind our back, gets a connection of its own.
#pragma once

#include <memory>

#include "FamilyStore.h"
#include "StoreResult.h"

namespace zqwflat {

// The store of the data folder named now by GetLongDataPath, opened (and the folder and
// database created) when needed.
StoreResult AcquireStore(std::shared_ptr<FamilyStore>* store);

}  // namespace zqwflat
