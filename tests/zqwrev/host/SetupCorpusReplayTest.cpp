// The setup reader fuzzer's seed corpus, replayed through the fuzzer's own entry.
#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "SetupReaderInput.h"

namespace {

TEST(SetupReaderCorpus, EverySeedRunsCleanly) { ReplayCorpus(ZQW_SETUP_CORPUS, setup_reader_input::Run); }

}  // namespace
