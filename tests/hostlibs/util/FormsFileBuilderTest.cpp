// The forms-file builder: the description format, its errors, and the bytes it lays out
// (read back here with an independent decoder of the layout).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "FileBytes.h"
#include "TempHome.h"
#include "zqwutil/FormsFileBuilder.h"

namespace {

// Tests the path from a text description to the bytes of a forms file. The helper build chains
// ParseFormsDescription and BuildFormsFile, and decode takes the bytes apart again by means of
// word, without using the builder's own code. Agreement between the two therefore says something
// about the layout itself. Error tests look for a fragment of the message, while layout tests look
// up records by their four-byte keys, which may contain a zero byte. The last tests cover writing
// to disk and the naming of the file.
std::uint32_t word(const std::string& bytes, size_t at) {
  std::uint32_t value = 0;
  // The lowest byte comes first in the file, so the loop starts at the highest: 4D 00 00 00 gives
  // 77. The cast keeps bytes from 0x80 up from being sign-extended, and at() throws instead of
  // reading past the end.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

// Key -> record, decoded from the layout; fails the test on an index out of order.
std::map<std::string, std::string> decode(const std::string& bytes) {
  std::map<std::string, std::string> records;
  // The header words at bytes 8 and 12 say where the index starts and how long it is. The checks
  // below require it to be the last thing in the file.
  const std::uint32_t offset = word(bytes, 8), size = word(bytes, 12);
  EXPECT_EQ(size % 12, 0u);
  EXPECT_EQ(offset + size, bytes.size());
  std::string previous;
  // An index entry has 12 bytes: a four-byte key, then the offset and the length of its record.
  for (std::uint32_t at = offset; at + 12 <= offset + size; at += 12) {
    const std::string key = bytes.substr(at, 4);
    if (!previous.empty()) {
      // memcmp compares unsigned bytes and does not stop at a zero, so "T1E\0" sorts before
      // "T1EH". Requiring strictly less also catches a repeated key.
      EXPECT_LT(std::memcmp(previous.data(), key.data(), 4), 0) << "index out of order at " << key;
    }
    previous = key;
    records[key] = bytes.substr(word(bytes, at + 4), word(bytes, at + 8));
  }
  return records;
}

zqwutil::Result build(const std::string& text, std::string& bytes) {
  zqwutil::FormsDescription description;
  // A parse error is returned as it is, so callers see the fault of whichever step failed first.
  if (zqwutil::Result r = zqwutil::ParseFormsDescription(text, description); !r) return r;
  return zqwutil::BuildFormsFile(description, bytes);
}

TEST(FormsDescription, ErrorsNameTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"form F10\nbogus x", "line 2: unknown keyword 'bogus'"},
      {"title E Lonely", "line 1: title before the first form"},
      {"form F100", "line 1: form code 'F100' is longer than 3 characters"},
      {"form F*1", "may not hold '*'"},
      {"form ???", "may not hold '*'"},
      {"form F10\n# ok\n\ntitle E 0123456789012345678901234567890123456", "line 4: a title has at most 36 characters"},
      {"form F10\ntitle EN English", "line 2: a language is one letter"},
      {"form F10\ntitle E Snow \xE2\x98\x83 man", "line 2: '\xE2\x98\x83' (U+2603) is not a character of Windows-1252"},
      {"form F10\ndescription X Title", "line 2: description takes E or F"},
      {"header-word -1", "line 1: header-word takes one number"},
      {"header-word 4294967296", "line 1: header-word takes one number"},
      {"sort F10", "line 1: sort takes a form code and a group code"},
      {"sort F100 F10", "sort codes have 1 to 3 characters"},
  };
  for (const Case& c : cases) {
    zqwutil::FormsDescription description;
    const zqwutil::Result r = zqwutil::ParseFormsDescription(c.text, description);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
  }
}

TEST(FormsDescription, Utf8BecomesWindows1252AndEightBitTextStays) {
  zqwutil::FormsDescription description;
  // Both encodings occur in one description, so the choice cannot be made once for the whole text.
  // The literal is split after \xA9 because the c that follows is a hex digit and would be read as
  // part of the escape.
  ASSERT_TRUE(zqwutil::ParseFormsDescription("form F10\r\n  title F  D\xC3\xA9"
                                             "claration  \r\n"
                                             "title E Caf\xE9 \x80\n",
                                             description)
                  .ok());
  ASSERT_EQ(description.forms.size(), 1u);
  ASSERT_EQ(description.forms[0].titles.size(), 2u);
  EXPECT_EQ(description.forms[0].titles[0].text,
            "D\xE9"
            "claration");                                          // blanks around and CR trimmed
  EXPECT_EQ(description.forms[0].titles[1].text, "Caf\xE9 \x80");  // not UTF-8: as it stands
  // 36 characters of UTF-8 with two-byte sequences are still 36 characters.
  const std::string thirty_six_e_acute = [] {
    std::string s;
    for (int i = 0; i < 36; ++i) s += "\xC3\xA9";
    return s;
  }();
  EXPECT_TRUE(zqwutil::ParseFormsDescription("form F10\ntitle F " + thirty_six_e_acute, description).ok());
}

TEST(FormsFileBuilder, LaysOutHeaderRecordsAndASortedIndex) {
  std::string bytes;
  // F20 is described before F10 on purpose, so the index comes out in order only if the builder
  // sorts it.
  ASSERT_TRUE(
      build("header-word 77\n"
            "form F20\n title E Schedule\n"
            "form F10\n title E Return\n title F Declaration\n description E Long return\n description F Longue\n"
            "sort F10 F10\nsort F20 F10\nsort ??? ???\n",
            bytes)
          .ok());
  EXPECT_EQ(bytes.substr(0, 4), "ZQWF");
  EXPECT_EQ(word(bytes, 4), 77u);
  const auto records = decode(bytes);
  ASSERT_EQ(records.count("F10E"), 1u);
  // Four bytes of key and a title field of 36 bytes; "Return" uses 6 and the other 30 are zero.
  EXPECT_EQ(records.at("F10E").size(), 40u);
  EXPECT_EQ(records.at("F10E").substr(0, 4), "F10E");
  EXPECT_EQ(records.at("F10E").substr(4), std::string("Return") + std::string(30, '\0'));
  EXPECT_EQ(records.at("F10F").substr(4, 11), "Declaration");
  EXPECT_EQ(records.at("F20E").substr(4, 8), "Schedule");
  const std::string& description = records.at("F10H");
  const std::uint32_t header = word(description, 8);
  // The start of the block is worked out from the record's own words, as the value at 8 plus the
  // product of those at 48 and 52, so it is not tied to one header size. The two texts sit 36
  // bytes apart, at 72 and 108.
  const std::uint32_t block = header + word(description, 48) * word(description, 52);
  EXPECT_GE(word(description, 28), 144u);
  EXPECT_EQ(description.substr(block + 72, 11), "Long return");
  EXPECT_EQ(description.substr(block + 108, 6), "Longue");
  // Each entry is a '*' followed by the sort code and the group code, three characters each, in
  // the order of the description.
  EXPECT_EQ(records.at("TZ0O"), "*F10F10*F20F10*??????");
  // The five are F10E, F10F, F20E, F10H and TZ0O; F20 has no description line and so gets no F20H.
  EXPECT_EQ(records.size(), 5u);
}

TEST(FormsFileBuilder, ShortCodesGetTheKeysTheReaderDerives) {
  std::string bytes;
  ASSERT_TRUE(build("form T1\n title E Summary\n description E Summary long\n title-from-description F\n"
                    "sort T1 T1\n",
                    bytes)
                  .ok());
  const auto records = decode(bytes);
  // "%.3s%c" of "T1" and 'E' is "T1E": the fourth key byte is zero; description keys append 'H'
  // to the first three bytes of each title key.
  EXPECT_EQ(records.count(std::string("T1E\0", 4)), 1u);
  // Form T1 has no title line for F. Its title-from-description line still produces a record under
  // this key, with zeros where the record would repeat the key.
  EXPECT_EQ(records.count(std::string("T1F\0", 4)), 1u);
  EXPECT_EQ(records.count("T1EH"), 1u);
  EXPECT_EQ(records.count("T1FH"), 1u);
  // The deferring title record's own key matches no key, so the reader goes on to "T1FH".
  EXPECT_EQ(records.at(std::string("T1F\0", 4)).substr(0, 4), std::string(4, '\0'));
  // In the sort list a short code is padded with a blank to three characters, unlike in the title
  // keys, where nothing fills the gap.
  EXPECT_EQ(records.at("TZ0O"), "*T1 T1 ");
}

TEST(FormsFileBuilder, RefusesWhatTheReaderCouldNotUse) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Some clashes come only from derived keys: the E description of F1 gets "F1E" plus 'H', the
  // same four bytes as title H of form F1E. In the sort list, a search for "*T1" would already
  // match at "*T10", so T1 may not follow T10.
  const Case cases[] = {
      {"form F10\ntitle E One\ntitle E Two", "gives key 'F10E' twice"},
      {"form F10\ntitle E One\nform F10\ntitle E Two", "form F10 is described twice"},
      {"form F1\ndescription E One\nform F1E\ntitle H Two", "share the key 'F1EH'"},
      {"form TZ0\ntitle O Clash\nsort F10 F10", "share the key 'TZ0O'"},
      {"form F10\ntitle-from-description E", "needs a description line"},
      {"sort T10 T10\nsort T1 T1", "sort entry 'T1' would be found at the place of entry 'T10'"},
      {"sort F10 F10\nsort F10 F10", "sort entry 'F10' would be found at the place of entry 'F10'"},
      {"sort F10 G99", "group code 'G99' of sort entry 'F10' is no form code"},
      {"sort f10 f10", "begins with a lower-case letter"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    const zqwutil::Result r = build(c.text, bytes);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
  }
}

TEST(FormsFileBuilder, TheShippedSampleIsTheBuiltInOne) {
  // Compared byte for byte, so a change to the sample file has to be made in the built-in text as
  // well.
  EXPECT_EQ(ReadFileBytes(ZQW_SAMPLE_FORMS_FILE), zqwutil::SampleFormsDescription());
  std::string bytes;
  ASSERT_TRUE(build(std::string(zqwutil::SampleFormsDescription()), bytes).ok());
  const auto records = decode(bytes);
  for (const char* key : {"F10E", "F10F", "F20E", "F20F", "F10H", "F30H", "TZ0O"})
    EXPECT_EQ(records.count(key), 1u) << key;
  // The length is passed because a string made from the bare literal would end at the zero byte
  // and have only three characters.
  EXPECT_EQ(records.count(std::string("T1E\0", 4)), 1u);
  EXPECT_EQ(records.at("F10F").substr(4, 11),
            "D\xE9"
            "claration");
}

TEST(FormsFileBuilder, WritesFromADescriptionFileOrChangesNothing) {
  TempHome home;
  const std::string description = home.file("forms.txt");
  const std::string output = home.file("ZQ2WFO25");
  std::ofstream(description) << "form F10\ntitle E Return\n";
  ASSERT_TRUE(zqwutil::BuildFormsFileFromDescription(description, output).ok());
  const std::string first = ReadFileBytes(output);
  EXPECT_EQ(decode(first).count("F10E"), 1u);

  // Opening the stream again empties the file first. The text still parses, but its two E titles
  // give key F10E twice, so the refusal comes from the build step.
  std::ofstream(description) << "form F10\ntitle E Return\ntitle E Again\n";
  const zqwutil::Result refused = zqwutil::BuildFormsFileFromDescription(description, output);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find(description), std::string::npos);
  EXPECT_EQ(ReadFileBytes(output), first);  // the old file is kept whole

  EXPECT_FALSE(zqwutil::BuildFormsFileFromDescription(home.file("missing.txt"), output).ok());
  EXPECT_FALSE(zqwutil::BuildFormsFileFromDescription(description, home.file("no/such/folder/file")).ok());
}

TEST(FormsFileName, HasTheTypeAndTwoYearDigits) {
  EXPECT_EQ(zqwutil::FormsFileName(2, 2025), "ZQ2WFO25");
  // The year keeps its leading zero, 2005 giving 05, while the type is written with as many digits
  // as it has.
  EXPECT_EQ(zqwutil::FormsFileName(4, 2005), "ZQ4WFO05");
  EXPECT_EQ(zqwutil::FormsFileName(13, 1999), "ZQ13WFO99");
}

}  // namespace
