// The host's data folder holds client data, password digests and the error log: what the
// host creates there is for the owner only. Folders it creates get mode 0700, files 0600
// (less where the process's umask takes more away). Existing folders and files keep theirs.
#pragma once

#include "zqwutil_export.h"

#include <string>

#include "zqwutil/Result.h"

namespace zqwutil {

inline constexpr unsigned kPrivateFolderMode = 0700;
inline constexpr unsigned kPrivateFileMode = 0600;

// Creates the folder and any missing parents, each one this call creates with mode 0700.
ZQWUTIL_API Result CreatePrivateFolder(const std::string& path);

// Creates an empty file with mode 0600 when there is none, so that a library that creates the
// file itself (SQLite, with 0644) finds it and keeps its mode; SQLite gives its journal and WAL
// files the mode of the database. An existing file is left as it is.
ZQWUTIL_API Result EnsurePrivateFile(const std::string& path);

}  // namespace zqwutil
