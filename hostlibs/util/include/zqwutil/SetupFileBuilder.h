// The host's setup file: writing one, and opening one to hand to the module.
//
// The setup file is 8192 bytes. The host's setup record is filled from it: the path text
// stands at offset 28 (260 bytes, zero-terminated). The nine settings the review module reads
// stand at:
//   980  footer code, 4 bytes (zero-padded)      1062 report language, 1 byte
//   776  return type code, signed byte           993  'D' when the flag is set
//   2130 year setting, signed 16-bit LE          1056 kept value, signed 16-bit LE
//   5042 kept block, 64 bytes                    1012 kept value, 2 bytes
//   840  kept number, two decimal characters (" 7", "12")
// Every other byte is zero.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "host/SetupRecord.h"
#include "zqwutil/Result.h"
#include "zqwutil_export.h"

namespace zqwutil {

inline constexpr std::size_t kSetupFileBytes = 8192;
inline constexpr const char* kSetupFileName = "setup.dat";

struct SetupFileContents {
  std::string footer_code;     // at most 4 characters
  char report_language = 'E';  // 'E' English, anything else French
  int return_type = 2;         // -128 to 127
  bool d_flag = false;
  int year_setting = 0;  // -32768 to 32767; a year (1990 to 2099) selects the forms file
  int kept_1056 = 0;     // -32768 to 32767
  std::array<unsigned char, 64> kept_5042{};
  std::array<unsigned char, 2> kept_1012{};
  int kept_840 = 0;       // -9 to 99
  std::string path_text;  // at most 259 characters: the folder of the security file
};

// The file's bytes; fails on a value that does not fit its field.
ZQWUTIL_API Result BuildSetupFile(const SetupFileContents& contents, std::string& bytes);
// Builds and writes the file at `path`, replacing it whole or not at all.
ZQWUTIL_API Result WriteSetupFile(const std::string& path, const SetupFileContents& contents);

// An open setup file and the host setup record that describes it. The record keeps its
// address while the object lives (hand it to InitZQWRevDLL and keep the object for the rest of
// the run); the file is closed when the object goes.
class ZQWUTIL_API SetupFileSession {
 public:
  SetupFileSession() = default;
  ~SetupFileSession();
  SetupFileSession(const SetupFileSession&) = delete;
  SetupFileSession& operator=(const SetupFileSession&) = delete;

  // Opens the setup file read-only and fills the record: its descriptor, and the path text of
  // the file, or the folder of the setup file when that text is empty. A session already open
  // is closed first.
  Result Open(const std::string& path);
  void Close();
  bool IsOpen() const { return record_.setup_file >= 0; }
  HostSetupRecord* record() { return &record_; }

 private:
  HostSetupRecord record_;
};

}  // namespace zqwutil
