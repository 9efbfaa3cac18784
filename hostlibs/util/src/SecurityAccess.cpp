// Access rights of the current user, from the security file of the host's data folder.
#include <string>

#include "host/zqwUtil.h"
#include "zqwutil/SecurityUsers.h"

bool bHasSecurityAccess(short right) {
  char folder[260];
  GetLongDataPath(0, folder, sizeof folder);
  // No security data: the host runs for a single local user, who may do everything.
  if (zqwutil::SecurityAdmitsEveryone(folder)) return true;

  const unsigned wanted = static_cast<unsigned short>(right);
  if (wanted == 0) return false;
  // Security data applies: only a known user holds rights, and data that cannot be read
  // grants nothing.
  const std::optional<zqwutil::UserEntry> user = zqwutil::FindUser(folder, zqwutil::CurrentUserCode());
  if (!user) return false;
  return (user->rights & wanted) == wanted;
}
