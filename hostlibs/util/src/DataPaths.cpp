// Where the host keeps its files: one data folder, $ZQW_HOME (default ./zqw-data), with the
// forms files in its support/ folder. A folder whose path, with its final separator, does not
// fit the host's 260-byte path buffers is no folder at all: cut, it would name another one.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Portable.h"
#include "host/zqwUtil.h"

namespace {

std::string data_folder() {
  const char* home = std::getenv("ZQW_HOME");
  std::string folder = (home != nullptr && *home != '\0') ? home : "./zqw-data";
  if (!zqwutil::portable::IsPathSeparator(folder.back())) folder += '/';
  return folder;
}
}  // namespace

char* GetLongDataPath(unsigned, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return buffer;
  // Made without allocating: the error log asks for it when memory has run out.
  const char* home = std::getenv("ZQW_HOME");
  if (home == nullptr || *home == '\0') home = "./zqw-data";
  size_t length = std::strlen(home);
  const bool add_separator = !zqwutil::portable::IsPathSeparator(home[length - 1]);
  // A path that does not fit, with its separator, is no path: cut, it would name another folder.
  if (length + (add_separator ? 1 : 0) >= static_cast<size_t>(size)) {
    buffer[0] = '\0';
    return buffer;
  }
  std::memcpy(buffer, home, length);
  if (add_separator) buffer[length++] = '/';
  buffer[length] = '\0';
  return buffer;
}

const char* GetSupportFilePath() {
  // One text per thread, rebuilt at each call so a changed $ZQW_HOME is seen.
  thread_local std::string path;
  path = data_folder() + "support/";
  return path.c_str();
}

char* EndSlashPath(char* path, int add) {
  if (path == nullptr || add == 0) return path;
  const size_t length = strnlen(path, 259);
  if (length == 0 || path[length - 1] != '/') {
    if (length + 1 < 260) {
      path[length] = '/';
      path[length + 1] = '\0';
    }
  }
  return path;
}
