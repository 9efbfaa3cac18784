// The few POSIX calls of the host's file code, and what stands for them on Windows, where
// the C runtime has no localtime_r, fsync, fchmod, pread/pwrite or O_CLOEXEC, opens files in
// text mode unless told otherwise, and rename() does not replace an existing file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zqwutil::portable {

// Flags every open() adds: the descriptor does not leak into child programs, and bytes are
// read and written as they are.
#ifdef _WIN32
inline constexpr int kOpenFlags = O_BINARY | O_NOINHERIT;
#else
inline constexpr int kOpenFlags = O_CLOEXEC;
#endif

inline bool LocalTime(std::time_t when, std::tm* local) {
#ifdef _WIN32
  return localtime_s(local, &when) == 0;
#else
  return localtime_r(&when, local) != nullptr;
#endif
}

// Flushes the file's bytes to the disk.
inline bool Sync(int fd) {
#ifdef _WIN32
  return ::_commit(fd) == 0;
#else
  return ::fsync(fd) == 0;
#endif
}

// Gives an open file the permission bits `mode`. Windows files have no such bits (their
// access follows the folder's); there this does nothing.
inline bool SetMode([[maybe_unused]] int fd, [[maybe_unused]] unsigned mode) {
#ifdef _WIN32
  return true;
#else
  return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
#endif
}

// Moves `from` over `to`, replacing it, as rename() does on POSIX systems.
inline bool ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
#else
  return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// The characters that end a folder's name in a path.
#ifdef _WIN32
inline constexpr const char* kPathSeparators = "/\\";
#else
inline constexpr const char* kPathSeparators = "/";
#endif

// Whether a path prefix is a drive ("C:"), which exists without being made.
inline bool IsDrive([[maybe_unused]] const std::string& prefix) {
#ifdef _WIN32
  return prefix.size() == 2 && prefix[1] == ':';
#else
  return false;
#endif
}

// Whether c ends a folder's name.
inline bool IsPathSeparator(char c) { return c != '\0' && std::strchr(kPathSeparators, c) != nullptr; }

// A folder's path as stat() takes it: Windows' C runtime finds no folder named with a closing
// separator (except a drive's root, "C:\\").
inline std::string StatPath(std::string path) {
#ifdef _WIN32
  while (path.size() > 1 && IsPathSeparator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
#endif
  return path;
}

inline int MakeFolder(const char* path, [[maybe_unused]] unsigned mode) {
#ifdef _WIN32
  return ::_mkdir(path);
#else
  return ::mkdir(path, static_cast<mode_t>(mode));
#endif
}

inline bool IsOpenDescriptor(int fd) {
#ifdef _WIN32
  return ::_get_osfhandle(fd) != -1;
#else
  return ::fcntl(fd, F_GETFD) != -1;
#endif
}

// Reads (write false) or writes up to `size` bytes at `offset`; returns the bytes moved, 0 at
// the end of the file, -1 on an error. On POSIX systems the descriptor's own offset is left
// as it was; on Windows it ends after the bytes moved.
inline long long TransferAt(int fd, bool write, char* buffer, std::size_t size, long long offset) {
#ifdef _WIN32
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xffffffffLL);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  const DWORD wanted = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  DWORD moved = 0;
  const BOOL ok =
      write ? ::WriteFile(handle, buffer, wanted, &moved, &at) : ::ReadFile(handle, buffer, wanted, &moved, &at);
  if (!ok) return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  return moved;
#else
  const off_t at = static_cast<off_t>(offset);
  return write ? ::pwrite(fd, buffer, size, at) : ::pread(fd, buffer, size, at);
#endif
}

}  // namespace zqwutil::portable
