#include "zqwutil/SecurityFileCheck.h"

#include "SecurityStoreChoice.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwutil {

std::string detail::UnreadableSecurityData(const std::string& error) {
  return SecurityOnServer() ? error : "the security file cannot be read: " + error;
}

Result CheckSecurityFileReadable(const std::string& folder) {
  if (SecurityAdmitsEveryone(folder)) return Result::Ok();
  std::shared_ptr<SecurityStore> store;
  if (Result opened = detail::OpenSecurityStore(folder, detail::FileAccess::kRead, &store); !opened)
    return Result::Fail(detail::UnreadableSecurityData(opened.error()));
  long long users = 0;
  if (Result read = store->CountUsers(&users); !read) return Result::Fail(detail::UnreadableSecurityData(read.error()));
  return Result::Ok();
}

}  // namespace zqwutil
