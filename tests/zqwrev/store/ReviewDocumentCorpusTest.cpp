// Replays the review-document fuzzer's corpus as an ordinary test, and adds the stored values
// that are too big for a corpus file: the deepest nesting and the longest text that fit in the
// work buffer, and values that do not fit.
#include <filesystem>

#include "CorpusReplay.h"
#include "ReviewDocumentExercise.h"
#include "ReviewStoreFixture.h"

namespace reviewtest {
namespace {

using ReviewDocumentCorpus = ReviewStoreTest;

void Exercise(const std::string& value) {
  reviewfuzz::ExerciseReviewDocument(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
}

TEST_F(ReviewDocumentCorpus, EveryCorpusEntryIsReadQueriedUpdatedAndStoredSafely) {
  const std::filesystem::path corpus = ZQW_REVIEW_DOCUMENT_CORPUS;
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  ReplayCorpus(corpus, reviewfuzz::ExerciseReviewDocument);
}

TEST_F(ReviewDocumentCorpus, ValuesAtAndBeyondTheWorkBuffer) {
  const std::string declaration = StoredForm("");
  const std::string open = "<a>", close = "</a>";
  std::string deep = declaration + "<cli>";
  while (deep.size() + open.size() < 49999) deep += open;
  std::string deep_closed = declaration;
  const size_t levels = (49999 - declaration.size()) / (open.size() + close.size());
  for (size_t i = 0; i < levels; ++i) deep_closed += open;
  for (size_t i = 0; i < levels; ++i) deep_closed += close;
  std::string long_note = StoredForm("<cli><plan ver=\"A\"><form id=\"F\"><table id=\"0\"><field id=\"1\">");
  long_note += std::string(49999 - long_note.size(), 'n');
  for (const std::string* value : {&deep, &deep_closed, &long_note}) {
    SCOPED_TRACE(value->size());
    Exercise(*value);
    Exercise(*value + std::string(40000, 'x'));
  }
}

}  // namespace
}  // namespace reviewtest
