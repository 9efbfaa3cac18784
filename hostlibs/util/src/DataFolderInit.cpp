// A new data folder: every input is checked and every file built in memory first, so that a
// refusal leaves the folder as it was; the files are then written one by one, and a failure
// removes the ones this call wrote.
#include "zqwutil/DataFolderInit.h"

#include <filesystem>
#include <vector>

#include "AtomicFile.h"
#include "host/zqwUtil.h"
#include "zqwutil/FormsFileBuilder.h"
#include "zqwutil/PrivateFiles.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwutil {
namespace fs = std::filesystem;

Result InitDataFolder(const DataFolderOptions& options, DataFolderFiles* made) {
  if (options.folder.empty()) return Result::Fail("no data folder given");
  std::error_code error;
  const fs::path folder = fs::absolute(options.folder, error);
  if (error) return Result::Fail(options.folder + ": " + error.message());

  SetupFileContents setup = options.setup;
  if (setup.path_text.empty()) setup.path_text = folder.string();
  std::string setup_bytes;
  if (Result r = BuildSetupFile(setup, setup_bytes); !r) return r;

  FormsDescription description;
  const std::string_view description_text =
      options.forms_description.empty() ? SampleFormsDescription() : std::string_view(options.forms_description);
  if (Result r = ParseFormsDescription(description_text, description); !r) return Result::Fail("forms description: " + r.error());
  std::string forms_bytes;
  if (Result r = BuildFormsFile(description, forms_bytes); !r) return Result::Fail("forms description: " + r.error());

  if (options.user_code.empty() || options.user_code.size() > kMaxUserCodeLength)
    return Result::Fail("the first user's code has 1 to 5 characters: '" + options.user_code + "'");

  DataFolderFiles files;
  files.setup_file = (folder / kSetupFileName).string();
  files.forms_file = (folder / "support" / FormsFileName(setup.return_type, GetProgramYear(setup.year_setting, setup.return_type))).string();
  files.security_file = SecurityFilePath(folder.string());
  for (const std::string& path : {files.setup_file, files.forms_file, files.security_file})
    if (fs::exists(path, error)) return Result::Fail(path + " exists already; nothing was changed");

  if (Result r = CreatePrivateFolder((folder / "support").string()); !r) return r;

  std::vector<std::string> written;
  const auto undo = [&](Result failure) {
    for (const std::string& path : written) fs::remove(path, error);
    return failure;
  };
  if (Result r = detail::WriteFileAtomically(files.setup_file, setup_bytes, kPrivateFileMode); !r) return undo(r);
  written.push_back(files.setup_file);
  if (Result r = detail::WriteFileAtomically(files.forms_file, forms_bytes); !r) return undo(r);
  written.push_back(files.forms_file);
  if (Result r = CreateSecurityFile(folder.string()); !r) return undo(r);
  written.push_back(files.security_file);
  if (Result r = AddUser(folder.string(), options.user_code, options.user_name, options.user_rights, options.user_password); !r)
    return undo(r);
  if (!options.master_password.empty())
    if (Result r = SetMasterPassword(folder.string(), options.master_password); !r) return undo(r);

  if (made != nullptr) *made = files;
  return Result::Ok();
}

}  // namespace zqwutil
