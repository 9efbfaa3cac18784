#include "zqwutil/SecurityFileCheck.h"

#include "SecurityStoreChoice.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwutil {

Result CheckSecurityFileReadable(const std::string& folder) {
  if (SecurityAdmitsEveryone(folder)) return Result::Ok();
  const bool on_server = detail::SecurityOnServer();
  std::shared_ptr<SecurityStore> store;
  if (Result opened = detail::OpenSecurityStore(folder, detail::FileAccess::kRead, &store); !opened)
    return Result::Fail(on_server ? opened.error() : "the security file cannot be read: " + opened.error());
  long long users = 0;
  if (Result read = store->CountUsers(&users); !read)
    return Result::Fail(on_server ? read.error() : "the security file cannot be read: " + read.error());
  return Result::Ok();
}

}  // namespace zqwutil
