// Replays the XML fuzzer's corpus through the fuzzer's own checks, so every input it keeps
// also runs as an ordinary test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "XmlReadersAgree.h"
#include "XmlRoundTripCheck.h"

TEST(XMLCorpusReplay, EveryCorpusFileRoundTrips) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(XML_LOAD_CORPUS)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(xml_round_trip::Check(bytes.data(), bytes.size()), "") << entry.path();
    EXPECT_EQ(xml_readers::Check(bytes.data(), bytes.size()), "") << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}
