// Replays the fuzzer's seed corpus, and a few thousand generated inputs, through the fuzz
// target as an ordinary test, so the sanitizer build checks them on every run. The target
// traps on any broken invariant.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "CorpusReplay.h"

// Drives the fuzz target's entry point from GoogleTest, first with the inputs stored under
// HTML_TEXT_CORPUS_DIR, then with markup glued together at random. Neither test has an expectation
// of its own, so a failure shows as a trap or sanitizer report that stops the program, not as a
// failed comparison.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(HtmlTextCorpus, EverySeedRunsClean) {
  ReplayCorpus(HTML_TEXT_CORPUS_DIR,
               [](const std::uint8_t* data, std::size_t size) { LLVMFuzzerTestOneInput(data, size); });
}

TEST(HtmlTextCorpus, GeneratedMarkupRunsClean) {
  static const char* const kPieces[] = {"<b>",
                                        "</b>",
                                        "<i>",
                                        "<u>",
                                        "</u>",
                                        "<sup>",
                                        "<sub>",
                                        "</sub>",
                                        "<br>",
                                        "<p>",
                                        "<font color='#0000bb'>",
                                        "<font color=",
                                        "</font>",
                                        "<",
                                        ">",
                                        "</",
                                        " ",
                                        "\t",
                                        "word",
                                        "&amp;",
                                        "\xc5",
                                        "<br/>",
                                        "<b ",
                                        "\0"};
  // The seed is fixed, so each run builds the same 3000 inputs and a failing round can be
  // reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string input;
    // Two arbitrary bytes lead each input, so a round that draws 0 pieces still passes two bytes.
    input += static_cast<char>(random());
    input += static_cast<char>(random());
    const int pieces = static_cast<int>(random() % 30);
    for (int i = 0; i < pieces; ++i) {
      const char* piece = kPieces[random() % std::size(kPieces)];
      // The "\0" piece reads as an empty C string, so it is swapped for a one-character string
      // holding the NUL; appending it directly would add nothing.
      input += *piece ? std::string(piece) : std::string(1, '\0');
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
}

}  // namespace
