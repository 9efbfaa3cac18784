// The forms reader fuzzer's seed corpus, replayed through the fuzzer's own entry.
#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "FormsReaderInput.h"

namespace {

TEST(FormsReaderCorpus, EverySeedRunsCleanly) {
  const auto files = CorpusFiles(ZQW_FORMS_CORPUS);
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<std::uint8_t> bytes = ReadCorpusFile(file);
    forms_reader_input::Run(bytes.data(), bytes.size());
  }
}

}  // namespace
