/*
 * Saves and restores the working directory; an empty path, left when the query fails, tells the
 * destructor that there is nothing to restore.
 */
#include "report/WorkingDirectory.h"

#include <string>
#include <system_error>

#include "host/zqwUtil.h"

ScopedWorkingDirectory::ScopedWorkingDirectory() {
  std::error_code error;
  remembered_ = std::filesystem::current_path(error);
  if (error) remembered_.clear();
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  if (remembered_.empty()) return;
  std::error_code error;
  if (std::filesystem::current_path(error) == remembered_ && !error) return;
  std::filesystem::current_path(remembered_, error);
  if (error) LogError(("The working directory could not be restored: " + remembered_.string()).c_str(), 0);
}
