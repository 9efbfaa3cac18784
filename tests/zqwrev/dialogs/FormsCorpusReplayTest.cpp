// The forms reader fuzzer's seed corpus, replayed through the fuzzer's own entry.
#include <gtest/gtest.h>

#include "CorpusReplay.h"
#include "FormsReaderInput.h"

namespace {

TEST(FormsReaderCorpus, EverySeedRunsCleanly) { ReplayCorpus(ZQW_FORMS_CORPUS, forms_reader_input::Run); }

}  // namespace
