// Which security store the security functions use: the office's server when the store
// setting names one (the same server as the family store), else the security file of the
// folder they are given. The server's store is connected once per process and kept, as the
// family store's connection is; the file is opened at each call, so that a file replaced by
// an outside tool is read as it is now.
#pragma once

#include <memory>
#include <string>

#include "SecurityFileStore.h"
#include "zqwutil/SecurityStore.h"

namespace zqwutil::detail {

// Whether the store setting in effect names a server.
bool SecurityOnServer();

// The store for `folder`: the server's, or the folder's security file (which must exist).
Result OpenSecurityStore(const std::string& folder, FileAccess access, std::shared_ptr<SecurityStore>* store);

// The store for `folder` opened for reading, its users table read once: a failure is the one
// line saying why the security data cannot be read (the server's own words, or the file's
// with what it is).
Result OpenReadableSecurityStore(const std::string& folder, std::shared_ptr<SecurityStore>* store);

}  // namespace zqwutil::detail
