// cSecFile: the host's view of one security file (or of the users on the store's server), as
// the review list reads user names. The record keeps the folder and the header values; the
// open store is the object's own and is never copied, so a copy opens the folder of its
// record when it is first asked for a name.
#include <algorithm>
#include <cstring>
#include <string>

#include "PasswordHash.h"
#include "SecFileLayout.h"
#include "SecurityStoreChoice.h"
#include "host/zqwUtil.h"
#include "zqwutil/SecurityUsers.h"

namespace layout = zqwutil::detail::secfile;

struct cSecFile::Session {
  std::string folder;
  std::shared_ptr<zqwutil::SecurityStore> store;
};

namespace {

std::string folder_of(const unsigned char* record) {
  const char* text = reinterpret_cast<const char*>(record + layout::kFolder);
  return std::string(text, strnlen(text, layout::kFolderBytes - 1));
}

bool valid_code(const char* code) {
  if (code == nullptr) return false;
  const size_t length = strnlen(code, zqwutil::kMaxUserCodeLength + 1);
  return length > 0 && length <= zqwutil::kMaxUserCodeLength;
}

}  // namespace

cSecFile::cSecFile() : m_record{}, m_flags(0) {}

cSecFile::~cSecFile() = default;

bool cSecFile::Init(const char* path, int return_type, int) {
  session_.reset();
  std::memset(m_record, 0, sizeof m_record);
  m_flags = 0;
  if (path == nullptr || *path == '\0') return false;
  const size_t length = strnlen(path, layout::kFolderBytes);
  if (length >= layout::kFolderBytes) return false;

  auto session = std::make_unique<Session>();
  session->folder.assign(path, length);
  // Read-only: the review list only looks names up, and a missing file must not be created.
  if (!zqwutil::detail::OpenSecurityStore(session->folder, zqwutil::detail::FileAccess::kRead, &session->store))
    return false;

  std::memcpy(m_record + layout::kFolder, path, length);
  const int32_t type = return_type;
  std::memcpy(m_record + layout::kReturnType, &type, sizeof type);
  m_flags = layout::kOpened;
  session_ = std::move(session);
  return true;
}

bool cSecFile::ReadFileHead() {
  if (!session_ || (m_flags & layout::kOpened) == 0) return false;
  long long count = 0;
  std::optional<zqwutil::StoredMaster> master;
  if (!session_->store->CountUsers(&count) || !session_->store->ReadMaster(&master)) return false;
  const int32_t users = static_cast<int32_t>(count);

  unsigned char* digest = m_record + layout::kMasterDigest;
  unsigned char* salt = m_record + layout::kMasterSalt;
  std::memset(digest, 0, zqwutil::detail::kDigestBytes);
  std::memset(salt, 0, zqwutil::detail::kSaltBytes);
  m_record[layout::kHasMaster] = 0;
  if (master && master->salt.size() == zqwutil::detail::kSaltBytes &&
      master->digest.size() == zqwutil::detail::kDigestBytes) {
    std::memcpy(salt, master->salt.data(), zqwutil::detail::kSaltBytes);
    std::memcpy(digest, master->digest.data(), zqwutil::detail::kDigestBytes);
    m_record[layout::kHasMaster] = 1;
  }
  std::memcpy(m_record + layout::kUserCount, &users, sizeof users);
  m_flags |= layout::kHeadRead;
  return true;
}

bool cSecFile::GetUserNameFromIndex(const char* user_code, char* name) {
  if (name == nullptr) return false;
  name[0] = '\0';
  if (!valid_code(user_code) || (m_flags & layout::kOpened) == 0) return false;

  // A record copied from another object (or re-pointed by a copy) names a folder this object
  // has not opened yet.
  const std::string folder = folder_of(m_record);
  if (!session_ || session_->folder != folder) {
    const int32_t type = [&] {
      int32_t value = 0;
      std::memcpy(&value, m_record + layout::kReturnType, sizeof value);
      return value;
    }();
    unsigned char kept[sizeof m_record];
    std::memcpy(kept, m_record, sizeof kept);
    const short flags = m_flags;
    const bool opened = Init(folder.c_str(), type, 0);
    std::memcpy(m_record, kept, sizeof kept);  // the copied header values stay as they were
    m_flags = flags;
    if (!opened) {
      session_.reset();
      return false;
    }
  }

  std::optional<zqwutil::StoredUser> user;
  if (!session_->store->Find(user_code, &user) || !user) return false;
  constexpr std::size_t kNameCapacity = 200;
  const std::size_t copied = std::min(user->name.size(), kNameCapacity - 1);
  if (copied > 0) std::memcpy(name, user->name.data(), copied);
  name[copied] = '\0';
  return true;
}
