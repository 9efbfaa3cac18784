// The user-management side of the security file: creating it, adding users, checking
// passwords and the master password. Read by cSecFile and bHasSecurityAccess.
#include "zqwutil/SecurityUsers.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#endif

#include "PasswordHash.h"
#include "SecFileLayout.h"
#include "SecurityStoreChoice.h"
#include "SecurityUserRecords.h"
#include "host/zqwUtil.h"

namespace zqwutil {
namespace {

using detail::FileAccess;

std::string describe(const std::string& what, const std::string& error) { return what + ": " + error; }

bool valid_code(const std::string& code) {
  return !code.empty() && code.size() <= kMaxUserCodeLength && code.find('\0') == std::string::npos;
}

// The password record of a user, as stored: an empty pw_hash (zero bytes or NULL) is a user
// without a password, a 16-byte salt with a 32-byte digest a password; anything else is a
// damaged record. Derives nothing: a digest read here may still be one of the empty password
// (see UserPasswordState).
PasswordState password_of(const StoredUser& user, detail::Salt* salt, detail::Digest* digest) {
  if (user.pw_hash.empty()) return PasswordState::kNone;
  if (user.salt.size() != detail::kSaltBytes || user.pw_hash.size() != detail::kDigestBytes)
    return PasswordState::kDamaged;
  std::memcpy(salt->data(), user.salt.data(), salt->size());
  std::memcpy(digest->data(), user.pw_hash.data(), digest->size());
  return PasswordState::kSet;
}

PasswordState read_password(const std::string& folder, const std::string& code, detail::Salt* salt,
                            detail::Digest* digest) {
  if (!valid_code(code)) return PasswordState::kUnknownUser;
  std::shared_ptr<SecurityStore> store;
  std::optional<StoredUser> user;
  if (!detail::OpenSecurityStore(folder, FileAccess::kRead, &store) || !store->Find(code, &user) || !user)
    return PasswordState::kUnknownUser;
  return password_of(*user, salt, digest);
}

// A digest of the empty password is what users without one were given by earlier versions:
// still no password. Telling it costs one digest; the record stays as it is, since reading
// never writes.
PasswordState without_empty_digest(PasswordState state, const detail::Salt& salt, const detail::Digest& digest) {
  if (state == PasswordState::kSet && detail::PasswordMatches("", salt, digest)) return PasswordState::kNone;
  return state;
}

std::string bytes_of(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

std::string SecurityFilePath(const std::string& folder) {
  if (folder.empty()) return kSecurityFileName;
  return folder.back() == '/' ? folder + kSecurityFileName : folder + "/" + kSecurityFileName;
}

bool SecurityKeptOnServer() { return detail::SecurityOnServer(); }

bool SecurityAdmitsEveryone(const std::string& folder) {
  return !detail::SecurityOnServer() && ::access(SecurityFilePath(folder).c_str(), F_OK) != 0;
}

std::string SecurityStoreName(const std::string& folder) {
  if (!detail::SecurityOnServer()) return SecurityFilePath(folder);
  std::shared_ptr<SecurityStore> store;
  if (!detail::OpenSecurityStore(folder, FileAccess::kRead, &store)) return "the family store server";
  return store->Name();
}

Result CreateSecurityFile(const std::string& folder) {
  // On a server the tables are made with the family store's (CreateServerStore); it only has
  // to be there.
  if (!detail::SecurityOnServer()) return detail::SecurityFileStore::Create(folder);
  std::shared_ptr<SecurityStore> store;
  if (Result opened = detail::OpenSecurityStore(folder, FileAccess::kWrite, &store); !opened)
    return Result::Fail(describe("cannot reach the security data", opened.error()));
  return Result::Ok();
}

Result detail::AddUserRecord(const std::string& folder, const std::string& code, const std::string& name,
                             unsigned rights, const std::string& password, AddMode mode, AddOutcome* outcome) {
  if (!valid_code(code))
    return Result::Fail("a user code has 1 to " + std::to_string(kMaxUserCodeLength) + " characters: '" + code + "'");
  std::shared_ptr<SecurityStore> store;
  if (Result opened = OpenSecurityStore(folder, FileAccess::kWrite, &store); !opened)
    return Result::Fail(describe("cannot add user " + code, opened.error()));
  StoredUser user{code, name, rights, {}, {}};
  // A user without a password gets no digest at all, so that telling them needs none.
  if (!password.empty()) {
    const Salt salt = NewSalt();
    Digest digest{};
    if (!DerivePasswordDigest(password, salt, digest)) return Result::Fail("cannot hash the password (out of memory)");
    user.salt = bytes_of(salt.data(), salt.size());
    user.pw_hash = bytes_of(digest.data(), digest.size());
    detail::Wipe(digest);
  }
  if (Result added = store->Add(user, mode, outcome); !added) return added;
  if (*outcome == AddOutcome::kCodeTaken) return Result::Fail("user " + code + " exists already");
  return Result::Ok();
}

Result AddUser(const std::string& folder, const std::string& code, const std::string& name, unsigned rights,
               const std::string& password) {
  AddOutcome outcome = AddOutcome::kAdded;
  return detail::AddUserRecord(folder, code, name, rights, password, AddMode::kAlways, &outcome);
}

std::optional<UserEntry> FindUser(const std::string& folder, const std::string& code) {
  if (!valid_code(code)) return std::nullopt;
  std::shared_ptr<SecurityStore> store;
  std::optional<StoredUser> user;
  if (!detail::OpenSecurityStore(folder, FileAccess::kRead, &store) || !store->Find(code, &user) || !user)
    return std::nullopt;
  return UserEntry{user->code, user->name, user->rights};
}

bool VerifyPassword(const std::string& folder, const std::string& code, const std::string& password) {
  // The empty password is no password: never one a user has.
  if (password.empty()) return false;
  detail::Salt salt{};
  detail::Digest digest{};
  return read_password(folder, code, &salt, &digest) == PasswordState::kSet &&
         detail::PasswordMatches(password, salt, digest);
}

PasswordState UserPasswordState(const std::string& folder, const std::string& code) {
  detail::Salt salt{};
  detail::Digest digest{};
  const PasswordState state = read_password(folder, code, &salt, &digest);
  return without_empty_digest(state, salt, digest);
}

LoginRecord ReadLoginRecord(const std::string& folder, const std::string& code) {
  LoginRecord record;
  std::shared_ptr<SecurityStore> store;
  record.readable = detail::OpenReadableSecurityStore(folder, &store);
  if (!record.readable) return record;
  std::optional<StoredUser> user;
  if (!valid_code(code) || !store->Find(code, &user) || !user) return record;
  record.user = UserEntry{user->code, user->name, user->rights};
  detail::Salt salt{};
  detail::Digest digest{};
  record.password = without_empty_digest(password_of(*user, &salt, &digest), salt, digest);
  return record;
}

bool UserHasPassword(const std::string& folder, const std::string& code) {
  const PasswordState state = UserPasswordState(folder, code);
  return state == PasswordState::kSet || state == PasswordState::kDamaged;
}

Result detail::WriteMasterPassword(const std::string& folder, const std::string& password, MasterMode mode,
                                   bool* written) {
  std::shared_ptr<SecurityStore> store;
  if (Result opened = OpenSecurityStore(folder, FileAccess::kWrite, &store); !opened)
    return Result::Fail(describe("cannot set the master password", opened.error()));
  const Salt salt = NewSalt();
  Digest digest{};
  if (!DerivePasswordDigest(password, salt, digest)) return Result::Fail("cannot hash the password (out of memory)");
  const StoredMaster master{bytes_of(salt.data(), salt.size()), bytes_of(digest.data(), digest.size())};
  detail::Wipe(digest);
  return store->WriteMaster(master, mode, written);
}

Result SetMasterPassword(const std::string& folder, const std::string& password) {
  bool written = false;
  return detail::WriteMasterPassword(folder, password, MasterMode::kReplace, &written);
}

bool VerifyMasterPassword(const cSecFile& record, const std::string& password) {
  namespace layout = detail::secfile;
  if (record.m_record[layout::kHasMaster] != 1) return false;
  detail::Salt salt{};
  detail::Digest digest{};
  std::memcpy(salt.data(), record.m_record + layout::kMasterSalt, salt.size());
  std::memcpy(digest.data(), record.m_record + layout::kMasterDigest, digest.size());
  return detail::PasswordMatches(password, salt, digest);
}

std::string CurrentUserCode() {
  if (const char* user = std::getenv("ZQW_USER"); user != nullptr && *user != '\0') return user;
#ifdef _WIN32
  char name[257];
  DWORD size = sizeof name;
  if (::GetUserNameA(name, &size) && name[0] != '\0') return name;
  return {};
#else
  if (const char* login = ::getlogin(); login != nullptr && *login != '\0') return login;
  // Without a controlling terminal getlogin fails; the account of the process names the user.
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_name)
    return found->pw_name;
  return {};
#endif
}

}  // namespace zqwutil
