// The setup reader fuzzer's seed corpus, replayed through the fuzzer's own entry.
#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "SetupReaderInput.h"

namespace {

TEST(SetupReaderCorpus, EverySeedRunsCleanly) {
  const auto files = CorpusFiles(ZQW_SETUP_CORPUS);
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<std::uint8_t> bytes = ReadCorpusFile(file);
    setup_reader_input::Run(bytes.data(), bytes.size());
  }
}

}  // namespace
