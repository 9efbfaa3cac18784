// Replays the XML fuzzer's corpus through the fuzzer's own check, so every input it keeps
// also runs as an ordinary test.
#include <gtest/gtest.h>

#include <string>

#include "CorpusReplay.h"
#include "XmlRoundTripCheck.h"

TEST(XMLCorpusReplay, EveryCorpusFileRoundTrips) {
  ReplayCorpus(XML_LOAD_CORPUS, [](const std::uint8_t* data, std::size_t size) {
    EXPECT_EQ(xml_round_trip::Check(reinterpret_cast<const char*>(data), size), "");
  });
}
