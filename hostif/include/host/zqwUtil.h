// The host's utility library: setup-file reads, the security file with users and rights,
// plan characters, paths, dates, version text and the error log. Implemented by
// hostlibs/util, except the record operations marked below, which the module exports.
#pragma once

#include <cstdio>
#include <memory>

#include "host/zqwrev_api.h"

// Reads (write 0) or writes (write 1) `size` bytes at `offset` of the open file `file_handle`
// into or from buffer. Returns non-zero when all `size` bytes were transferred, 0 otherwise.
ZQWUTIL_API long lSeekReadOrWrite(long offset, char* buffer, int size, int file_handle, int write, int flags);

// The plan's character: 1 'A', 2 'B', 4 'C', 8 'D', 16 'E', 32 'F', any other value '0'.
ZQWUTIL_API char PlanInt2Char(int plan_bit);

// True when the current user ($ZQW_USER, else the login name) holds access right `right` (a
// bit of the user's rights mask) in the security file of the host's data folder,
// $ZQW_HOME/security.db. Without that file the single local user holds every right; with it,
// an unknown user holds none (zqwutil/SecurityUsers.h).
ZQWUTIL_API bool bHasSecurityAccess(short right);

// The year setting when it is a year (1990 to 2099), else the current year.
ZQWUTIL_API int GetProgramYear(int year_setting, int return_type);

// The support-file folder with its final separator, ready for a file name to be appended.
ZQWUTIL_API const char* GetSupportFilePath();

// The data folder's path with its final separator, zero-terminated, in buffer; an empty text
// when it has size characters or more (a cut path would name another folder).
ZQWUTIL_API char* GetLongDataPath(unsigned return_type, char* buffer, int size);

// The program's version text in buffer (at least 64 bytes).
ZQWUTIL_API char* GetZQVersion(int major, int minor, char* buffer, bool long_form);

// Today's date as text, "YYYY-MM-DD"; the text lives until the next call.
ZQWUTIL_API const char* szCurrentDateZQ();

// Appends the final separator to path when add is non-zero and it has none (path holds at
// least 260 bytes); returns path.
ZQWUTIL_API char* EndSlashPath(char* path, int add);

// Appends one timestamped line with text to the host's error log.
ZQWUTIL_API void LogError(const char* text, int flags);

// Writes a trace text (no newline added) to the host's trace stream: standard output unless
// the host chose another stream with ZqwSetTraceFile. The module traces the forms files it
// opens through it; a host must supply it, and one without a trace stream makes it do
// nothing. ZqwSetTraceFile is the host's own; the module never calls it.
ZQWUTIL_API void ZqwTrace(const char* text);
// Sends later traces to `stream` (not owned; it must stay open while used); null silences them.
ZQWUTIL_API void ZqwSetTraceFile(FILE* stream);

// A security-file record: the 1864-byte record (its first 32 bytes are the master-password
// field) and a 16-bit member; what follows them is the library's own state, not copied.
// The security file is `security.db` in the folder given to Init (zqwutil/SecurityUsers.h).
// A copy made with operator= has no open file of its own: it opens the folder kept in its
// record at its first GetUserNameFromIndex.
class cSecFile {
 public:
  ZQWUTIL_API cSecFile();
  ZQWUTIL_API ~cSecFile();
  cSecFile(const cSecFile& other) = delete;

  // Opens the security file of the folder `path`; true when it could be opened.
  ZQWUTIL_API bool Init(const char* path, int return_type, int flags);
  // Reads the header of the opened file; false when it cannot.
  ZQWUTIL_API bool ReadFileHead();
  // Writes the display name of `user_code` into name (200 bytes, zeroed by the caller);
  // an unknown code leaves name empty. Returns true when the user was found.
  ZQWUTIL_API bool GetUserNameFromIndex(const char* user_code, char* name);

  // Built into the module: copies the record and the 16-bit member.
  ZQWREV_API cSecFile& operator=(const cSecFile& other);
  // Built into the module: copies the master-password field (32 bytes) into out; returns 1.
  ZQWREV_API int GetMasterPW(char* out);

  unsigned char m_record[1864];
  short m_flags;

 private:
  struct Session;
  std::unique_ptr<Session> session_;  // the open security file; never copied
};

// A pipe-client record of the host; only its copy is used by the module.
class CPipeClient {
 public:
  CPipeClient() = default;
  CPipeClient(const CPipeClient& other) = delete;
  // Built into the module: copies the 4096-byte record.
  ZQWREV_API CPipeClient& operator=(const CPipeClient& other);

  unsigned char m_record[4096] = {};
};
