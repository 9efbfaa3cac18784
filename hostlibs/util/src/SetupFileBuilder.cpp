// Writing the host's setup file and opening it for the module (layout in
// zqwutil/SetupFileBuilder.h).
#include "zqwutil/SetupFileBuilder.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Portable.h"

#include "AtomicFile.h"
#include "host/zqwUtil.h"
#include "zqwutil/PrivateFiles.h"

namespace zqwutil {
namespace {

// Offset and size of the path text field, terminator included, so its longest text is 259
// characters. Writing and reading share both values and must stay in step.
constexpr size_t kPathText = 28;
constexpr size_t kPathTextBytes = 260;

// Stores the low byte first, whatever the host's byte order: -2 becomes 0xFFFE and is written as
// FE FF. The cast cuts off higher bits, so callers check the range beforehand.
void put_int16(std::string& bytes, size_t at, int value) {
  const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  bytes[at] = static_cast<char>(word & 0xff);
  bytes[at + 1] = static_cast<char>(word >> 8);
}

}  // namespace

// Checks each limit before touching `bytes`, so a rejected value leaves the caller's buffer as it
// was.
Result BuildSetupFile(const SetupFileContents& c, std::string& bytes) {
  if (c.footer_code.size() > 4)
    return Result::Fail("the footer code has at most 4 characters: '" + c.footer_code + "'");
  if (c.return_type < -128 || c.return_type > 127) return Result::Fail("the return type code must lie in -128..127");
  if (c.year_setting < -32768 || c.year_setting > 32767)
    return Result::Fail("the year setting must lie in -32768..32767");
  if (c.kept_1056 < -32768 || c.kept_1056 > 32767) return Result::Fail("setting 6 must lie in -32768..32767");
  // These are the numbers "%2d" prints in exactly two characters: -9 gives "-9", 5 gives " 5" and
  // 99 gives "99".
  if (c.kept_840 < -9 || c.kept_840 > 99) return Result::Fail("setting 9 is two decimal characters: -9..99");
  if (c.path_text.size() >= kPathTextBytes) return Result::Fail("the path text has at most 259 characters");
  if (c.path_text.find('\0') != std::string::npos) return Result::Fail("the path text may not hold a zero byte");

  // The zero fill also ends the path text and pads a short footer code, since the copies below
  // write no terminator.
  bytes.assign(kSetupFileBytes, '\0');
  std::memcpy(bytes.data() + kPathText, c.path_text.data(), c.path_text.size());
  std::memcpy(bytes.data() + 980, c.footer_code.data(), c.footer_code.size());
  bytes[1062] = c.report_language;
  bytes[776] = static_cast<char>(static_cast<signed char>(c.return_type));
  bytes[993] = c.d_flag ? 'D' : '\0';
  put_int16(bytes, 2130, c.year_setting);
  put_int16(bytes, 1056, c.kept_1056);
  std::memcpy(bytes.data() + 5042, c.kept_5042.data(), c.kept_5042.size());
  std::memcpy(bytes.data() + 1012, c.kept_1012.data(), c.kept_1012.size());
  // Room for two characters and snprintf's terminator; only the two characters go into the file.
  char digits[4];
  std::snprintf(digits, sizeof digits, "%2d", c.kept_840);
  std::memcpy(bytes.data() + 840, digits, 2);
  return Result::Ok();
}

Result WriteSetupFile(const std::string& path, const SetupFileContents& contents) {
  std::string bytes;
  if (Result r = BuildSetupFile(contents, bytes); !r) return r;
  return detail::WriteFileAtomically(path, bytes, kPrivateFileMode);
}

SetupFileSession::~SetupFileSession() { Close(); }

// Open runs this first, so reusing a session does not leak the earlier descriptor.
void SetupFileSession::Close() {
  if (record_.setup_file >= 0) ::close(record_.setup_file);
  record_ = HostSetupRecord{};
}

// The previous file is closed before the new one is tried, so a failed Open does not bring the old
// one back.
Result SetupFileSession::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | portable::kOpenFlags);
  if (fd < 0) return Result::Fail(path + ": " + std::strerror(errno));
  char text[kPathTextBytes] = {};
  // A file too short to hold a path text still opens: the module reports what it cannot read.
  if (lSeekReadOrWrite(kPathText, text, static_cast<int>(kPathTextBytes), fd, 0, 0) == 0)
    std::memset(text, 0, sizeof text);
  // The field's 260 bytes may hold no zero, and the string conversion below needs one.
  text[kPathTextBytes - 1] = '\0';
  std::string folder = text;
  // Without a stored path, the folder holding the setup file is used: /srv/a/setup gives /srv/a.
  if (folder.empty()) {
    std::error_code ignored;
    folder = std::filesystem::absolute(std::filesystem::path(path), ignored).parent_path().string();
  }
  // Only the fallback folder can be this long, as the text read was cut at 259. The record does
  // not own `fd` yet, so this exit has to close it.
  if (folder.size() >= kPathTextBytes) {
    ::close(fd);
    return Result::Fail(path + ": the folder's path is longer than 259 characters");
  }
  // From here the record owns the descriptor, and Close releases it.
  record_.setup_file = fd;
  std::memcpy(record_.path_text, folder.c_str(), folder.size() + 1);
  return Result::Ok();
}

}  // namespace zqwutil
