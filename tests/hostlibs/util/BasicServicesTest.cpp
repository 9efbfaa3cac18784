// The simple host services: plan characters, program year, dates, version, the error log and
// positioned file reads and writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "TempHome.h"
#include "host/zqwUtil.h"

namespace {

// Exercises the small host services one by one, mostly through tables of inputs and expected
// answers. Services that write files are pointed at a TempHome, and read_lines brings their output
// back for comparison. The SeekReadOrWrite fixture gives each of its tests a fresh ten-byte file
// and an open descriptor. The trace stream and the ZQW_HOME variable are shared by the whole
// process, so a test that depends on them sets them itself.
std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int this_year() {
  // Relies on the date text beginning with a four-digit year, the form DatesAndVersion checks.
  const std::string today = szCurrentDateZQ();
  return std::stoi(today.substr(0, 4));
}

TEST(PlanInt2Char, MapsEachPlanBitAndEverythingElseToZero) {
  // Only a single bit from 1 to 32 has a letter; 3 holds two bits and so gives '0'.
  const std::pair<int, char> cases[] = {{1, 'A'},  {2, 'B'}, {4, 'C'}, {8, 'D'},  {16, 'E'},
                                        {32, 'F'}, {0, '0'}, {3, '0'}, {64, '0'}, {-1, '0'}};
  for (auto [bit, letter] : cases) EXPECT_EQ(PlanInt2Char(bit), letter) << bit;
}

TEST(GetProgramYear, TakesTheSettingOnlyWhenItIsAYear) {
  // Years from 1990 to 2099 are taken as given; the neighbours 1989 and 2100 already fall back to
  // the current year.
  EXPECT_EQ(GetProgramYear(1990, 2), 1990);
  EXPECT_EQ(GetProgramYear(2025, 2), 2025);
  EXPECT_EQ(GetProgramYear(2099, 4), 2099);
  for (int not_a_year : {0, 25, 1989, 2100, -2025, 32767})
    EXPECT_EQ(GetProgramYear(not_a_year, 2), this_year()) << not_a_year;
}

TEST(DatesAndVersion, AreWellFormedTexts) {
  EXPECT_TRUE(std::regex_match(szCurrentDateZQ(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
  char short_form[64];
  char long_form[64];
  GetZQVersion(0, 0, short_form, false);
  GetZQVersion(0, 0, long_form, true);
  EXPECT_TRUE(std::regex_match(short_form, std::regex(R"(\d+\.\d+\.\d+)"))) << short_form;
  EXPECT_NE(std::string(long_form).find(short_form), std::string::npos);
}

TEST(GetLongDataPath, GivesTheWholeFolderOrNothingNeverACutOne) {
  TempHome home;
  // The size includes the closing zero byte. "/data/office" has 12 characters, 13 with its slash
  // and 14 with the zero, so a size of 13 gives an empty text.
  const struct {
    std::string home;
    int size;
    std::string expected;
  } cases[] = {
      {"/data/office", 260, "/data/office/"},
      {"/data/office/", 260, "/data/office/"},
      {"/" + std::string(257, 'd'), 260, "/" + std::string(257, 'd') + "/"},  // 259 characters
      {"/" + std::string(258, 'd'), 260, ""},
      {"/data/office", 13, ""},
  };
  for (const auto& c : cases) {
    setenv("ZQW_HOME", c.home.c_str(), 1);
    // Four bytes beyond the stated size are filled with 'Z', so a write past the end shows up as a
    // changed byte.
    std::vector<char> buffer(static_cast<size_t>(c.size) + 4, 'Z');
    GetLongDataPath(0, buffer.data(), c.size);
    EXPECT_EQ(std::string(buffer.data()), c.expected) << c.home.size() << " characters";
    EXPECT_EQ(buffer[static_cast<size_t>(c.size)], 'Z');
  }
}

TEST(LogError, AppendsOneTimestampedLinePerCallAndCreatesTheLog) {
  TempHome home;
  LogError("Could not read sort list", 0);
  // Each line-break character becomes one blank, so "\r\n" leaves two and the message stays on a
  // single log line.
  LogError("two\nlines\r\nin one", 0);
  LogError(nullptr, 0);
  const auto lines = read_lines(home.file("zqw-error.log"));
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (.*))");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, stamp));
  EXPECT_EQ(m[1], "Could not read sort list");
  ASSERT_TRUE(std::regex_match(lines[1], m, stamp));
  EXPECT_EQ(m[1], "two lines  in one");
  EXPECT_TRUE(std::regex_match(lines[2], stamp));
}

class SeekReadOrWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = home_.file("data.bin");
    // The temporary stream closes at the end of this statement, so the ten bytes are in the file
    // before it is opened below.
    std::ofstream(path_, std::ios::binary) << "0123456789";
    fd_ = ::open(path_.c_str(), O_RDWR);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override { ::close(fd_); }
  TempHome home_;
  std::string path_;
  int fd_ = -1;
};

TEST_F(SeekReadOrWrite, ReadsExactlyTheBytesAskedAtTheOffset) {
  // One byte more than is read stays zero and ends the text for std::string.
  char buffer[5] = {};
  // The fifth argument selects the direction, 0 to read and 1 to write; a nonzero result means
  // success.
  EXPECT_NE(lSeekReadOrWrite(3, buffer, 4, fd_, 0, 0), 0);
  EXPECT_EQ(std::string(buffer), "3456");
  // The descriptor's own position is not moved by a positioned read.
  EXPECT_EQ(::lseek(fd_, 0, SEEK_CUR), 0);
}

TEST_F(SeekReadOrWrite, FailsUnlessEveryByteMoved) {
  char buffer[8] = {};
  EXPECT_EQ(lSeekReadOrWrite(7, buffer, 4, fd_, 0, 0), 0);   // only 3 bytes left
  EXPECT_EQ(lSeekReadOrWrite(10, buffer, 1, fd_, 0, 0), 0);  // at the end
  EXPECT_EQ(lSeekReadOrWrite(-1, buffer, 1, fd_, 0, 0), 0);
  EXPECT_EQ(lSeekReadOrWrite(0, nullptr, 1, fd_, 0, 0), 0);
  EXPECT_EQ(lSeekReadOrWrite(0, buffer, -1, fd_, 0, 0), 0);
  EXPECT_EQ(lSeekReadOrWrite(0, buffer, 1, -1, 0, 0), 0);
  EXPECT_EQ(lSeekReadOrWrite(0, buffer, 1, 9999, 0, 0), 0);  // not an open descriptor
  EXPECT_NE(lSeekReadOrWrite(6, buffer, 4, fd_, 0, 0), 0);   // exactly to the end
}

TEST_F(SeekReadOrWrite, WritesAndReadsBack) {
  char text[] = "abc";
  EXPECT_NE(lSeekReadOrWrite(12, text, 3, fd_, 1, 0), 0);  // past the end: the file grows
  char back[4] = {};
  EXPECT_NE(lSeekReadOrWrite(12, back, 3, fd_, 0, 0), 0);
  EXPECT_EQ(std::string(back), "abc");
}

TEST(Trace, GoesToTheChosenStreamOrNowhere) {
  TempHome home;
  const std::string path = home.file("trace.txt");
  FILE* stream = std::fopen(path.c_str(), "w");
  ZqwSetTraceFile(stream);
  ZqwTrace("support/ZQ2WFO25");
  // A null text must add no line, since the file is expected to hold just the first one.
  ZqwTrace(nullptr);
  ZqwSetTraceFile(nullptr);
  ZqwTrace("silenced");
  // Tracing has to leave the stream before fclose, or a later ZqwTrace would write to a closed
  // file. Closing also flushes the text that read_lines is about to read.
  ZqwSetTraceFile(stdout);
  std::fclose(stream);
  EXPECT_EQ(read_lines(path), std::vector<std::string>{"support/ZQ2WFO25"});
}

}  // namespace
