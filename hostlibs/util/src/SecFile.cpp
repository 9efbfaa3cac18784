// cSecFile: the host's view of one security file, as the review list reads user names. The
// record keeps the folder and the header values; the open database is the object's own and is
// never copied, so a copy opens the folder of its record when it is first asked for a name.
#include <cstring>
#include <string>

#include "PasswordHash.h"
#include "SecFileLayout.h"
#include "Sqlite.h"
#include "host/zqwUtil.h"
#include "zqwutil/SecurityUsers.h"

namespace layout = zqwutil::detail::secfile;
using zqwutil::detail::Database;
using zqwutil::detail::Statement;

struct cSecFile::Session {
  std::string folder;
  Database db;           // declared before the statement, so it is closed after it
  Statement name_query;  // SELECT name FROM users WHERE code = ?1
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
  std::string error;
  // Read-only: the review list only looks names up, and a missing file must not be created.
  session->db = zqwutil::detail::OpenDatabase(zqwutil::SecurityFilePath(session->folder),
                                              zqwutil::detail::OpenMode::ReadOnly, error);
  if (!session->db) return false;
  session->name_query = zqwutil::detail::Prepare(session->db.get(), "SELECT name FROM users WHERE code = ?1", error);
  if (!session->name_query) return false;

  std::memcpy(m_record + layout::kFolder, path, length);
  const int32_t type = return_type;
  std::memcpy(m_record + layout::kReturnType, &type, sizeof type);
  m_flags = layout::kOpened;
  session_ = std::move(session);
  return true;
}

bool cSecFile::ReadFileHead() {
  if (!session_ || (m_flags & layout::kOpened) == 0) return false;
  sqlite3* db = session_->db.get();
  std::string error;

  int32_t users = 0;
  if (Statement count = zqwutil::detail::Prepare(db, "SELECT count(*) FROM users", error)) {
    if (sqlite3_step(count.get()) != SQLITE_ROW) return false;
    users = static_cast<int32_t>(sqlite3_column_int64(count.get(), 0));
  } else {
    return false;
  }

  unsigned char* digest = m_record + layout::kMasterDigest;
  unsigned char* salt = m_record + layout::kMasterSalt;
  std::memset(digest, 0, zqwutil::detail::kDigestBytes);
  std::memset(salt, 0, zqwutil::detail::kSaltBytes);
  m_record[layout::kHasMaster] = 0;
  // A file made by an outside tool may lack the header table: it has no master password.
  Statement header = zqwutil::detail::Prepare(db, "SELECT master_salt, master_digest FROM header WHERE id = 1", error);
  if (header && sqlite3_step(header.get()) == SQLITE_ROW &&
      sqlite3_column_bytes(header.get(), 0) == static_cast<int>(zqwutil::detail::kSaltBytes) &&
      sqlite3_column_bytes(header.get(), 1) == static_cast<int>(zqwutil::detail::kDigestBytes)) {
    std::memcpy(salt, sqlite3_column_blob(header.get(), 0), zqwutil::detail::kSaltBytes);
    std::memcpy(digest, sqlite3_column_blob(header.get(), 1), zqwutil::detail::kDigestBytes);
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

  sqlite3_stmt* query = session_->name_query.get();
  sqlite3_reset(query);
  if (!zqwutil::detail::BindText(query, 1, user_code)) return false;
  if (sqlite3_step(query) != SQLITE_ROW) {
    sqlite3_reset(query);
    return false;
  }
  const unsigned char* text = sqlite3_column_text(query, 0);
  const int bytes = sqlite3_column_bytes(query, 0);
  constexpr int kNameCapacity = 200;
  const int copied = bytes < kNameCapacity - 1 ? bytes : kNameCapacity - 1;
  if (text != nullptr && copied > 0) std::memcpy(name, text, static_cast<size_t>(copied));
  name[copied > 0 ? copied : 0] = '\0';
  sqlite3_reset(query);
  return true;
}
