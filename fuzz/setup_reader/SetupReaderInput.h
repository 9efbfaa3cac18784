// One fuzz input for the setup readers: the bytes are a setup file. The host opens it into
// its setup record (reading the path text) and the module reads the nine settings through
// InitZQWRevDLL. Shared by the libFuzzer target and by the test that replays the corpus.
#pragma once

#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/ModuleInit.h"
#include "host/SetupSettings.h"
#include "zqwutil/SetupFileBuilder.h"

namespace setup_reader_input {

// A folder of its own for the setup file, removed when the process ends.
class FuzzFolder {
 public:
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zqw-fuzz-setup.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path file() const { return folder_ / "setup.dat"; }

 private:
  std::filesystem::path folder_;
};

inline const std::filesystem::path& File() {
  static const FuzzFolder folder;
  static const std::filesystem::path file = folder.file();
  return file;
}

inline void Run(const std::uint8_t* data, std::size_t size) {
  if (FILE* out = std::fopen(File().c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  zqwutil::SetupFileSession session;
  if (!session.Open(File().string()).ok()) return;
  if (std::strlen(session.record()->path_text) >= sizeof session.record()->path_text) std::abort();
  InitZQWRevDLL(session.record());
  const SetupSettings& settings = CurrentSetupSettings();
  if (settings.footer_code[4] != '\0' || std::strlen(CurrentSetupPathText()) > 259) std::abort();
  // The record goes with the session: the module must not keep a dangling address.
  KeepSetupRecord(nullptr);
  ZqwClearMessageBoxLog();
}

}  // namespace setup_reader_input
