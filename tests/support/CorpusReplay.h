// Replays a fuzzer's seed corpus as an ordinary test: every file of the folder is given to
// the same entry the fuzzer calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The corpus files, sorted by name; empty when the folder is missing.
inline std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

inline std::vector<std::uint8_t> ReadCorpusFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// Gives the bytes of every corpus file to `entry`, under a trace of the file's name; a folder
// without seeds fails the test.
inline void ReplayCorpus(const std::filesystem::path& folder,
                         const std::function<void(const std::uint8_t*, std::size_t)>& entry) {
  const std::vector<std::filesystem::path> files = CorpusFiles(folder);
  ASSERT_FALSE(files.empty()) << "no seeds in " << folder;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<std::uint8_t> bytes = ReadCorpusFile(file);
    entry(bytes.data(), bytes.size());
  }
}
