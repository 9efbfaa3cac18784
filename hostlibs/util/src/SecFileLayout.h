// Where cSecFile keeps its values inside the 1864-byte record. Everything a copy of the record
// needs (the master password, the folder it was opened from) lives in the record itself,
// because the module's copy operation copies the record and nothing else.
#pragma once

#include <cstddef>

namespace zqwutil::detail::secfile {

inline constexpr std::size_t kMasterDigest = 0;  // 32 bytes: digest of the master password
inline constexpr std::size_t kMasterSalt = 32;   // 16 bytes: its salt
inline constexpr std::size_t kHasMaster = 48;    // 1 byte: 1 when a master password is set
inline constexpr std::size_t kFolder = 64;       // 260 bytes: the folder, zero-terminated
inline constexpr std::size_t kFolderBytes = 260;
inline constexpr std::size_t kReturnType = 324;  // 4 bytes: return type code given to Init
inline constexpr std::size_t kUserCount = 328;   // 4 bytes: users counted by ReadFileHead
inline constexpr std::size_t kRecordBytes = 1864;
static_assert(kUserCount + 4 <= kRecordBytes);

// Bits of cSecFile::m_flags.
inline constexpr short kOpened = 0x1;    // Init succeeded
inline constexpr short kHeadRead = 0x2;  // ReadFileHead succeeded

}  // namespace zqwutil::detail::secfile
