// CTaxForms on forms files made byte by byte: opening, the index lookups and record reads,
// and every way a damaged file must fail cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "FormsFileBytes.h"
#include "TempHome.h"
#include "dialogs/FormFieldsRdr.h"
#include "dialogs/TaxForms.h"
#include "host/zqwUtil.h"

namespace {

using forms_bytes::Entry;
using forms_bytes::Layout;

// Each test writes a forms file into a temporary support folder, opens it and asks the reader for
// record sizes or contents. Open loads the way in: lookups and reads find nothing before it
// succeeds or after Close. Failure is reported as zero throughout, with no exceptions expected, so
// the tests pair the return value with the open state or the capacity. The last two tests leave
// files aside and give record bytes straight to the field reader.
class FormsReader : public ::testing::Test {
 protected:
  void SetUp() override { ZqwSetTraceFile(nullptr); }
  void TearDown() override { ZqwSetTraceFile(stdout); }
  void Write(const std::string& bytes, const std::string& name = "ZQ2WFO25") {
    WriteFileBytes(home_.path() / "support" / name, bytes);
  }
  // The sizes are 11, 19 and 1, all different, so a size also tells which record was found. The
  // keys leave gaps for lookups that must fail in between.
  static std::vector<Entry> ThreeRecords() {
    return {{"BBBB", "record of B"}, {"DDDD", "record of D, longer"}, {"FFFF", "F"}};
  }
  TempHome home_;
  CTaxForms forms_;
};

TEST_F(FormsReader, OpenReturnsTheHeaderWordAndTracesTheFileName) {
  Write(forms_bytes::forms_file(ThreeRecords(), Layout().Word(4711)));
  const std::string trace_path = home_.file("trace.txt");
  FILE* trace = std::fopen(trace_path.c_str(), "w");
  ZqwSetTraceFile(trace);
  EXPECT_EQ(forms_.Open(2, 2025), 4711);
  // Tracing is detached before the file is closed, so the module is not left with a closed stream,
  // and closing flushes the text that is read back below.
  ZqwSetTraceFile(nullptr);
  std::fclose(trace);
  EXPECT_TRUE(forms_.IsOpen());
  const std::string traced = ReadFileBytes(trace_path);
  EXPECT_EQ(traced, std::string(GetSupportFilePath()) + "ZQ2WFO25");  // no newline
}

TEST_F(FormsReader, TheFileNameHasTheProgramAndTwoYearDigits) {
  Write(forms_bytes::forms_file(ThreeRecords(), Layout().Word(1)), "ZQ4WFO05");
  Write(forms_bytes::forms_file(ThreeRecords(), Layout().Word(2)), "ZQ13WFO99");
  // The year is cut to two digits and zero-padded, so 2005 looks for "05".
  EXPECT_EQ(forms_.Open(4, 2005), 1);
  EXPECT_EQ(forms_.Open(13, 1999), 2);  // an open reader is closed and opened again
  EXPECT_EQ(forms_.Open(2, 2025), 0);   // no such file
  // The failed open does not leave the previously opened file in use.
  EXPECT_FALSE(forms_.IsOpen());
}

TEST_F(FormsReader, AHeaderWordOfZeroStillOpens) {
  Write(forms_bytes::forms_file(ThreeRecords(), Layout().Word(0)));
  // Zero is also what a failed open returns, so only IsOpen tells the two apart here.
  EXPECT_EQ(forms_.Open(2, 2025), 0);
  EXPECT_TRUE(forms_.IsOpen());
  EXPECT_EQ(forms_.GetRecordSize("DDDD"), 19u);
}

TEST_F(FormsReader, DamagedHeadersAndIndexesFailTheOpen) {
  const std::string good = forms_bytes::forms_file(ThreeRecords());
  // The header and the three records put the index at 147. Its three entries take 36 bytes and end
  // the file at 183, so the claimed size of 37 in the last case reaches exactly one byte too far.
  const uint32_t good_index_offset = 116 + 11 + 19 + 1;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // In the wrap-around case, 0xFFFFFFF0 + 0x20 is 0x10 in 32 bits, which looks well inside the
  // file; a bounds check on the plain sum would accept it.
  const Case cases[] = {
      {"empty file", ""},
      {"shorter than the header", good.substr(0, 115)},
      {"index cut short", good.substr(0, good.size() - 1)},
      {"index size of gigabytes", forms_bytes::forms_file(ThreeRecords(), Layout().IndexSize(0xF0000000u))},
      {"index past the end", forms_bytes::forms_file(ThreeRecords(), Layout().IndexOffset(100000))},
      {"offset and size wrap around",
       forms_bytes::forms_file(ThreeRecords(), Layout().IndexOffset(0xFFFFFFF0u).IndexSize(0x20))},
      {"index one byte too long",
       forms_bytes::forms_file(ThreeRecords(), Layout().IndexOffset(good_index_offset).IndexSize(37))},
  };
  for (const Case& c : cases) {
    Write(c.bytes);
    EXPECT_EQ(forms_.Open(2, 2025), 0) << c.what;
    EXPECT_FALSE(forms_.IsOpen()) << c.what;
    EXPECT_EQ(forms_.GetRecordSize("BBBB"), 0u) << c.what;
  }
}

TEST_F(FormsReader, LookupsFindOnlyTheKeysOfTheIndex) {
  Write(forms_bytes::forms_file(ThreeRecords()));
  ASSERT_NE(forms_.Open(2, 2025), 0);
  EXPECT_EQ(forms_.GetRecordSize("BBBB"), 11u);
  EXPECT_EQ(forms_.GetRecordSize("DDDD"), 19u);
  EXPECT_EQ(forms_.GetRecordSize("FFFF"), 1u);
  // The absent keys fall before, between and after the real ones, and include a different letter
  // case and a key cut to three characters.
  for (const char* absent : {"AAAA", "BBBA", "CCCC", "EEEE", "FFFG", "ZZZZ", "bbbb", "", "BBB"})
    EXPECT_EQ(forms_.GetRecordSize(absent), 0u) << absent;
  EXPECT_EQ(forms_.GetRecordSize(nullptr), 0u);
  // Only four bytes of a key count.
  EXPECT_EQ(forms_.GetRecordSize("DDDDxyz"), 19u);
}

TEST_F(FormsReader, KeysCompareAsUnsignedBytes) {
  // 0x80 sorts after 'z' as an unsigned byte; a signed comparison would lose it.
  Write(forms_bytes::forms_file({{"AAAA", "a"}, {"zzzz", "z"}, {"\x80\x80\x80\x80", "high"}}));
  ASSERT_NE(forms_.Open(2, 2025), 0);
  EXPECT_EQ(forms_.GetRecordSize("\x80\x80\x80\x80"), 4u);
  EXPECT_EQ(forms_.GetRecordSize("AAAA"), 1u);
  EXPECT_EQ(forms_.GetRecordSize("zzzz"), 1u);
}

TEST_F(FormsReader, TrailingIndexBytesAreIgnored) {
  // With 11 extra bytes the index is 47 long, which still makes only three whole entries of 12.
  for (size_t trailing : {1u, 7u, 11u}) {
    Write(forms_bytes::forms_file(ThreeRecords(), Layout().Trailing(trailing)));
    ASSERT_NE(forms_.Open(2, 2025), 0) << trailing;
    EXPECT_EQ(forms_.GetRecordSize("ZZZZ"), 0u) << trailing;
    EXPECT_EQ(forms_.GetRecordSize("FFFF"), 1u) << trailing;
  }
}

TEST_F(FormsReader, AnEmptyIndexOpensAndFindsNothing) {
  Write(forms_bytes::forms_file({}));
  ASSERT_NE(forms_.Open(2, 2025), 0);
  EXPECT_EQ(forms_.GetRecordSize("TZ0O"), 0u);
}

TEST_F(FormsReader, ReadRecordReadsAtMostTheCapacity) {
  Write(forms_bytes::forms_file(ThreeRecords()));
  ASSERT_NE(forms_.Open(2, 2025), 0);
  char buffer[64] = {};
  // The capacity goes in as the room in the buffer and comes back as the number of bytes read.
  unsigned capacity = sizeof buffer;
  EXPECT_EQ(forms_.ReadRecord("DDDD", buffer, capacity), 19u);
  EXPECT_EQ(capacity, 19u);
  EXPECT_EQ(std::string(buffer), "record of D, longer");

  // One byte more than the capacity passed in; the '#' in it must survive, which shows that
  // nothing is written past the limit.
  char small[7];
  std::memset(small, '#', sizeof small);
  capacity = 6;
  EXPECT_EQ(forms_.ReadRecord("DDDD", small, capacity), 6u);
  EXPECT_EQ(capacity, 6u);
  EXPECT_EQ(std::string(small, 7), "record#");
}

TEST_F(FormsReader, ReadRecordFailuresReadNothingAndZeroTheCapacity) {
  Write(forms_bytes::forms_file({{"BBBB", "fine"},
                                 {"CCCC", "size past the end", std::nullopt, 5000},
                                 {"DDDD", "offset past the end", 90000, std::nullopt},
                                 {"EEEE", "wraps", 0xFFFFFFF0u, 0x20}}));
  char buffer[32] = {};
  unsigned capacity = sizeof buffer;
  EXPECT_EQ(forms_.ReadRecord("BBBB", buffer, capacity), 0u);  // not open
  EXPECT_EQ(capacity, 0u);
  ASSERT_NE(forms_.Open(2, 2025), 0);
  struct Case {
    const char* key;
    void* buffer;
    unsigned capacity;
  };
  const Case cases[] = {{"BBBB", buffer, 0},  {"BBBB", nullptr, 32}, {nullptr, buffer, 32}, {"AAAA", buffer, 32},
                        {"CCCC", buffer, 32}, {"DDDD", buffer, 32},  {"EEEE", buffer, 32}};
  for (const Case& c : cases) {
    // A copy is passed because the call overwrites its capacity argument and the cases are
    // constant.
    unsigned given = c.capacity;
    EXPECT_EQ(forms_.ReadRecord(c.key, c.buffer, given), 0u) << (c.key ? c.key : "null key");
    EXPECT_EQ(given, 0u);
  }
  // Entries whose records leave the file are not records at all.
  EXPECT_EQ(forms_.GetRecordSize("CCCC"), 0u);
  EXPECT_EQ(forms_.GetRecordSize("DDDD"), 0u);
  EXPECT_EQ(forms_.GetRecordSize("EEEE"), 0u);
}

TEST_F(FormsReader, CloseReleasesEverything) {
  Write(forms_bytes::forms_file(ThreeRecords()));
  ASSERT_NE(forms_.Open(2, 2025), 0);
  forms_.Close();
  EXPECT_FALSE(forms_.IsOpen());
  EXPECT_EQ(forms_.GetRecordSize("BBBB"), 0u);
  forms_.Close();  // twice is harmless
}

TEST(FormFieldsRdr, KeepsItsOwnCopyOfTheRecord) {
  std::string record = forms_bytes::description_record("English title", "Titre français");
  CFormFieldsRdr reader(record.data(), static_cast<unsigned>(record.size()));
  // Same length, so the bytes are overwritten in place; a reader that had kept the pointer would
  // now see only 'x'.
  record.assign(record.size(), 'x');  // the caller reuses its buffer at once
  // The header starts after the record's first 56 bytes, so offset 72 here is byte 128 of the
  // record.
  EXPECT_STREQ(reinterpret_cast<const char*>(reader.GetFormHeader() + 72), "English title");
  EXPECT_STREQ(reinterpret_cast<const char*>(reader.GetFormHeader() + 108), "Titre français");
}

TEST(FormFieldsRdr, ANullOrEmptyRecordReadsAsZeros) {
  // The length of 500 must be disregarded when the pointer is null.
  const CFormFieldsRdr none(nullptr, 500);
  const CFormFieldsRdr empty("", 0);
  for (unsigned i = 0; i < CFormFieldsRdr::kFormHeaderBytes; ++i) {
    EXPECT_EQ(none.GetFormHeader()[i], 0);
    EXPECT_EQ(empty.GetFormHeader()[i], 0);
  }
}

}  // namespace
