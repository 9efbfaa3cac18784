// libFuzzer target: any bytes as a client's stored review document.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ReviewDocumentExercise.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One private data folder for the whole run; never the user's. Memory-backed when the
  // system has such a folder: every input is stored and read back through the family store.
  std::error_code ignored;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "zqw-fuzz-review.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  setenv("ZQW_HOME", pattern.c_str(), 1);
  static const std::string folder = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  reviewfuzz::ExerciseReviewDocument(data, size);
  return 0;
}
