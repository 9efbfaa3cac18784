// InitZQWRevDLL as the host sees it: which reads of the setup file it makes, in which order and
// with which arguments, where it stops, and the message it shows. The host's read call is
// stood in front of: this program defines lSeekReadOrWrite, records each call the module makes
// and passes it on to the host library's own, so the module reads a real file made byte by byte.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SetupFileBytes.h"
#include "TempHome.h"
#include "zqwrev.h"

namespace {

struct SetupRead {
  long offset;
  int size;
  int handle;
  int write;
  int flags;
  bool operator==(const SetupRead&) const = default;
};
std::vector<SetupRead> g_reads;

}  // namespace

long lSeekReadOrWrite(long offset, char* buffer, int size, int file_handle, int write, int flags) {
  using Read = long (*)(long, char*, int, int, int, int);
  static const auto host = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "_Z16lSeekReadOrWritelPciiii"));
  if (host == nullptr) std::abort();
  g_reads.push_back({offset, size, file_handle, write, flags});
  return host(offset, buffer, size, file_handle, write, flags);
}

namespace {

constexpr const char* kReadError = "Error reading setup file in InitZQWRevDLL().";

// The nine settings in the order they are read: offset and width.
const std::vector<std::pair<long, int>> kSettingReads = {{980, 4},  {1062, 1},  {776, 1},  {993, 1}, {2130, 2},
                                                         {1056, 2}, {5042, 64}, {1012, 2}, {840, 2}};

class SetupReads : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int handle : handles_) ::close(handle);
  }
  // A setup file of `size` bytes, opened read-only the way the host keeps it open.
  int SetupFile(size_t size) {
    const std::string path = home_.file("setup" + std::to_string(handles_.size()) + ".dat");
    handles_.push_back(SetupFileBytes(size, 0x01).WriteAndOpen(path));
    return handles_.back();
  }
  // Calls InitZQWRevDLL and gives the reads it made and the message boxes it showed.
  std::vector<SetupRead> Init(HostSetupRecord& record, std::vector<ZQW_MESSAGE_BOX_RECORD>& boxes) {
    g_reads.clear();
    const size_t before = ZqwMessageBoxCount();
    InitZQWRevDLL(&record);
    for (size_t i = before; i < ZqwMessageBoxCount(); ++i) boxes.push_back(ZqwMessageBoxAt(i));
    return g_reads;
  }
  static std::vector<SetupRead> Expected(int handle, size_t count) {
    std::vector<SetupRead> reads;
    for (size_t i = 0; i < count; ++i) reads.push_back({kSettingReads[i].first, kSettingReads[i].second, handle, 0, 0});
    return reads;
  }

  TempHome home_;
  std::vector<int> handles_;
};

TEST_F(SetupReads, AllNineAreReadInTheirOrderWithTheRecordsHandle) {
  HostSetupRecord record;
  record.setup_file = SetupFile(6000);
  std::vector<ZQW_MESSAGE_BOX_RECORD> boxes;
  EXPECT_EQ(Init(record, boxes), Expected(record.setup_file, 9));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SetupReads, TheFirstFailedReadStopsTheReadingAndShowsOneMessageWithAnOkButton) {
  struct Case {
    const char* what;
    size_t file_size;
    size_t reads;  // the failing read included
  } cases[] = {
      // Settings 3, 4, 6, 8 and 9 lie before a setting read earlier, so only these can fail.
      {"too short for the footer code", 983, 1},
      {"too short for the report language", 1062, 2},
      {"too short for the year setting", 2131, 5},
      {"too short for the 64 bytes at 5042", 5042 + 63, 7},  // settings 8 and 9 are not read
  };
  for (const Case& c : cases) {
    HostSetupRecord record;
    record.setup_file = SetupFile(c.file_size);
    std::vector<ZQW_MESSAGE_BOX_RECORD> boxes;
    EXPECT_EQ(Init(record, boxes), Expected(record.setup_file, c.reads)) << c.what;
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_STREQ(boxes[0].text, kReadError);
    EXPECT_EQ(boxes[0].type, MB_OK) << "an OK button and nothing else";
  }
}

TEST_F(SetupReads, EveryCallReadsAgainThroughTheHandleItIsGiven) {
  HostSetupRecord record;
  record.setup_file = SetupFile(6000);
  std::vector<ZQW_MESSAGE_BOX_RECORD> boxes;
  EXPECT_EQ(Init(record, boxes), Expected(record.setup_file, 9));
  record.setup_file = SetupFile(1000);  // the host reopened its setup file, shorter now
  EXPECT_EQ(Init(record, boxes), Expected(record.setup_file, 2));
  EXPECT_EQ(boxes.size(), 1u);
  record.setup_file = SetupFile(6000);
  EXPECT_EQ(Init(record, boxes), Expected(record.setup_file, 9));
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SetupReads, ARecordWithoutAnOpenFileFailsAtTheFirstRead) {
  HostSetupRecord record;  // the handle is -1
  std::vector<ZQW_MESSAGE_BOX_RECORD> boxes;
  EXPECT_EQ(Init(record, boxes), Expected(-1, 1));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_STREQ(boxes[0].text, kReadError);
}

}  // namespace
