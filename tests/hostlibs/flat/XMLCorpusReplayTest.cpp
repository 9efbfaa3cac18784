// Replays the XML fuzzer's corpus through the fuzzer's own checks, so every input it keeps
// also runs as an ordinary test.
#include <gtest/gtest.h>

#include <string>

#include "CorpusReplay.h"
#include "XmlReadersAgree.h"
#include "XmlRoundTripCheck.h"

TEST(XMLCorpusReplay, EveryCorpusFileRoundTrips) {
  ReplayCorpus(XML_LOAD_CORPUS, [](const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    EXPECT_EQ(xml_round_trip::Check(text, size), "");
    EXPECT_EQ(xml_readers::Check(text, size), "");
  });
}
