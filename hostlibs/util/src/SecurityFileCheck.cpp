/*
 * Tells whether the security data of a folder can be read, by opening its store and counting the
 * users once. A folder that admits everyone passes without an open.
 */
#include "zqwutil/SecurityFileCheck.h"

#include "SecurityStoreChoice.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwutil {

Result detail::OpenReadableSecurityStore(const std::string& folder, std::shared_ptr<SecurityStore>* store) {
  auto unreadable = [](const std::string& error) {
    return Result::Fail(SecurityOnServer() ? error : "the security file cannot be read: " + error);
  };
  if (Result opened = OpenSecurityStore(folder, FileAccess::kRead, store); !opened) return unreadable(opened.error());
  long long users = 0;
  // Opening a server store may just hand back the kept connection, so this count makes sure the
  // users table answers now.
  if (Result read = (*store)->CountUsers(&users); !read) return unreadable(read.error());
  return Result::Ok();
}

Result CheckSecurityFileReadable(const std::string& folder) {
  if (SecurityAdmitsEveryone(folder)) return Result::Ok();
  std::shared_ptr<SecurityStore> store;
  return detail::OpenReadableSecurityStore(folder, &store);
}

}  // namespace zqwutil
