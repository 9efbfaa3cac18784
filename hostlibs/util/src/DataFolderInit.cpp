// A new data folder: every input is checked and every file built in memory first, so that a
// refusal leaves the folder as it was; the files are then written one by one, and a failure
// removes the ones this call wrote.
#include "zqwutil/DataFolderInit.h"

#include <filesystem>
#include <vector>

#include "AtomicFile.h"
#include "SecurityStoreChoice.h"
#include "SecurityUserRecords.h"
#include "host/zqwUtil.h"
#include "zqwutil/FormsFileBuilder.h"
#include "zqwutil/PrivateFiles.h"
#include "zqwutil/SecurityUsers.h"

namespace zqwutil {
namespace fs = std::filesystem;

// Users go either to a new security file in the folder or to the server, where existing users are
// kept and the first user is added only if there are none. `made` may be null and is filled only
// on success.
Result InitDataFolder(const DataFolderOptions& options, DataFolderFiles* made) {
  if (options.folder.empty()) return Result::Fail("no data folder given");
  std::error_code error;
  const fs::path folder = fs::absolute(options.folder, error);
  if (error) return Result::Fail(options.folder + ": " + error.message());

  SetupFileContents setup = options.setup;
  // A path text given by the caller wins over the folder. Either must fit the setup field, at most
  // 259 characters, so a folder with too long a path is refused by BuildSetupFile before anything
  // is written.
  if (setup.path_text.empty()) setup.path_text = folder.string();
  std::string setup_bytes;
  if (Result r = BuildSetupFile(setup, setup_bytes); !r) return r;

  FormsDescription description;
  const std::string_view description_text =
      options.forms_description.empty() ? SampleFormsDescription() : std::string_view(options.forms_description);
  if (Result r = ParseFormsDescription(description_text, description); !r)
    return Result::Fail("forms description: " + r.error());
  std::string forms_bytes;
  if (Result r = BuildFormsFile(description, forms_bytes); !r) return Result::Fail("forms description: " + r.error());

  if (options.user_code.empty() || options.user_code.size() > kMaxUserCodeLength)
    return Result::Fail("the first user's code has 1 to 5 characters: '" + options.user_code + "'");

  DataFolderFiles files;
  files.setup_file = (folder / kSetupFileName).string();
  // The forms file's name depends on the return type and the year: a year setting of 2025 is used
  // as it is, while 0 lies outside 1990 to 2099 and gives the current local year.
  files.forms_file =
      (folder / "support" / FormsFileName(setup.return_type, GetProgramYear(setup.year_setting, setup.return_type)))
          .string();
  files.security_on_server = SecurityKeptOnServer();
  files.security_file =
      files.security_on_server ? SecurityStoreName(folder.string()) : SecurityFilePath(folder.string());
  // WriteFileAtomically replaces its target without asking, so this check is what keeps an
  // existing setup or forms file from being overwritten.
  for (const std::string& path : {files.setup_file, files.forms_file})
    if (fs::exists(path, error)) return Result::Fail(path + " exists already; nothing was changed");
  if (!files.security_on_server && fs::exists(files.security_file, error))
    return Result::Fail(files.security_file + " exists already; nothing was changed");
  // The users on a server are the office's: a later workstation's folder uses them as they
  // are, and what would replace them is refused before anything is written.
  long long users_on_server = 0;
  if (files.security_on_server) {
    std::shared_ptr<SecurityStore> store;
    if (Result r = detail::OpenSecurityStore(folder.string(), detail::FileAccess::kWrite, &store); !r) return r;
    if (Result r = store->CountUsers(&users_on_server); !r) return r;
    if (users_on_server > 0 && (!options.user_password.empty() || !options.master_password.empty()))
      return Result::Fail(files.security_file + " has its users already, which a new data folder keeps: give no " +
                          "password to init (a user's is set when the user is added); nothing was changed");
  }

  // Makes the data folder too, as the missing parent of support. The undo below removes files
  // only, so folders created here stay after a failure.
  if (Result r = CreatePrivateFolder((folder / "support").string()); !r) return r;

  std::vector<std::string> written;
  // Captures `written` by reference and so sees paths added later. Removal errors go into `error`,
  // and the caller still gets the failure that started the undo.
  const auto undo = [&](Result failure) {
    for (const std::string& path : written) fs::remove(path, error);
    return failure;
  };
  if (Result r = detail::WriteFileAtomically(files.setup_file, setup_bytes, kPrivateFileMode); !r) return undo(r);
  written.push_back(files.setup_file);
  if (Result r = detail::WriteFileAtomically(files.forms_file, forms_bytes); !r) return undo(r);
  written.push_back(files.forms_file);
  if (files.security_on_server) {
    files.users_kept = users_on_server;
    if (users_on_server == 0) {
      AddOutcome outcome = AddOutcome::kAdded;
      // The count above may be out of date by now, so the store itself decides with
      // kFirstUserOnly. Losing that race is an Ok result with another outcome, and without a user
      // password init carries on with the other workstation's users.
      if (Result r = detail::AddUserRecord(folder.string(), options.user_code, options.user_name, options.user_rights,
                                           options.user_password, AddMode::kFirstUserOnly, &outcome);
          !r)
        return undo(r);
      files.first_user_added = outcome == AddOutcome::kAdded;
      // Another workstation set up the users in between: a password given here would be lost.
      if (!files.first_user_added && !options.user_password.empty())
        return undo(Result::Fail(files.security_file + " was given its users by another workstation meanwhile; "
                                                       "nothing was changed"));
      // Hides the outer list of paths within this block; the undo still uses the list. A master
      // password already on the server is kept, which is no failure.
      bool written = false;
      if (!options.master_password.empty())
        if (Result r = detail::WriteMasterPassword(folder.string(), options.master_password,
                                                   MasterMode::kUnlessOneIsSet, &written);
            !r)
          return undo(r);
    }
  } else {
    if (Result r = CreateSecurityFile(folder.string()); !r) return undo(r);
    // Listed before the user is added, so that a failure in AddUser or SetMasterPassword takes the
    // new security file away again. The file has to come first because AddUser refuses a missing
    // one.
    written.push_back(files.security_file);
    if (Result r =
            AddUser(folder.string(), options.user_code, options.user_name, options.user_rights, options.user_password);
        !r)
      return undo(r);
    files.first_user_added = true;
    if (!options.master_password.empty())
      if (Result r = SetMasterPassword(folder.string(), options.master_password); !r) return undo(r);
  }

  if (made != nullptr) *made = files;
  return Result::Ok();
}

}  // namespace zqwutil
