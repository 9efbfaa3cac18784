// Adding users and the master password with the modes a new data folder needs: on a server
// that an earlier workstation set up, its users and master password stay as they are.
#pragma once

#include <string>

#include "zqwutil/Result.h"
#include "zqwutil/SecurityStore.h"

namespace zqwutil::detail {

// AddUser with a mode; *outcome says whether the user was added (an error is returned when
// the code is taken, kNotFirst is Ok).
Result AddUserRecord(const std::string& folder, const std::string& code, const std::string& name, unsigned rights,
                     const std::string& password, AddMode mode, AddOutcome* outcome);
// SetMasterPassword with a mode; *written is false when kUnlessOneIsSet found one.
Result WriteMasterPassword(const std::string& folder, const std::string& password, MasterMode mode, bool* written);

}  // namespace zqwutil::detail
