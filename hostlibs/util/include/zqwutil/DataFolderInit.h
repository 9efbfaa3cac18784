// Making a new data folder for the host: the setup file, a forms file for the setup's return
// type and year under support/, and a security file with a first user.
#pragma once

#include <string>

#include "zqwutil/Result.h"
#include "zqwutil/SetupFileBuilder.h"
#include "zqwutil_export.h"

namespace zqwutil {

struct DataFolderOptions {
  std::string folder;             // created when missing (with its parents)
  SetupFileContents setup;        // its path text, when empty, becomes the folder's absolute path
  std::string forms_description;  // the text of a forms description; empty: the sample
  std::string user_code;          // the first user of the security file (1 to 5 characters)
  std::string user_name;
  unsigned user_rights = 0xFFFF;  // every right
  std::string user_password;
  std::string master_password;  // empty: none set
};

struct DataFolderFiles {
  std::string setup_file;
  std::string forms_file;
  std::string security_file;  // its path, or how the server holding the users is named
  bool security_on_server = false;
  bool first_user_added = false;  // false on a server that had its users already
  long long users_kept = 0;       // the server's users, found there
};

// Creates the folder's files. Everything is checked before anything is written: a folder
// that already holds a setup file, security file or that forms file is refused as it is, and
// a failure while writing removes what this call had written. When the users are kept on the
// store's server (SecurityKeptOnServer), no security file is made: the first user (and the
// master password) go to the server when it has no users yet; a server that has its users
// keeps them, and a password given then is refused before anything is written.
ZQWUTIL_API Result InitDataFolder(const DataFolderOptions& options, DataFolderFiles* made = nullptr);

}  // namespace zqwutil
