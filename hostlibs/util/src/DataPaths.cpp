// Where the host keeps its files: one data folder, $ZQW_HOME (default ./zqw-data), with the
// forms files in its support/ folder. A folder whose path, with its final separator, does not
// fit the host's 260-byte path buffers is no folder at all: cut, it would name another one.
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/zqwUtil.h"

namespace {

std::string data_folder() {
  const char* home = std::getenv("ZQW_HOME");
  std::string folder = (home != nullptr && *home != '\0') ? home : "./zqw-data";
  if (folder.back() != '/') folder += '/';
  return folder;
}

void copy_text(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  const size_t length = text.size() < static_cast<size_t>(size) ? text.size() : static_cast<size_t>(size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

char* GetLongDataPath(unsigned, char* buffer, int size) {
  const std::string folder = data_folder();
  copy_text(size > 0 && folder.size() < static_cast<size_t>(size) ? folder : std::string(), buffer, size);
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
