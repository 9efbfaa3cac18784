// The forms reader as a host sees it through the module's exported CTaxForms: the file name it
// opens and traces, lookups over a large index, and titles from records made byte by byte.
// Cases the module's own tests already hold are not repeated here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FormsFileBytes.h"
#include "TempHome.h"
#include "dialogs/TaxForms.h"
#include "zqwrev.h"

namespace {

using forms_bytes::Description;
using forms_bytes::description_record;
using forms_bytes::Entry;
using forms_bytes::key_bytes;
using forms_bytes::title_record;

// The leading entries of a description hold a byte that is no title.
constexpr char kNoTitle = '#';

// The file with the index entries in the order given (the reader requires them sorted), no
// mark in its first bytes, and `trailing_index_bytes` bytes 0xFF past the last whole entry.
std::string File(const std::vector<Entry>& records, std::uint32_t header_word = 1, size_t trailing_index_bytes = 0) {
  return forms_bytes::forms_file(
      records, forms_bytes::Layout().Magic("").Word(header_word).Trailing(trailing_index_bytes, '\xFF'));
}

class FormsReaderAcceptance : public ::testing::Test {
 protected:
  std::filesystem::path Support() const { return home_.path() / "support"; }
  void Write(const std::string& name, const std::string& bytes) { WriteFileBytes(Support() / name, bytes); }
  // Opens with the trace of the file name captured from standard output, where it goes when
  // the host has chosen no other stream.
  int OpenTraced(CTaxForms& forms, int program, int year, std::string& trace) {
    ::testing::internal::CaptureStdout();
    const int word = forms.Open(program, year);
    trace = ::testing::internal::GetCapturedStdout();
    return word;
  }
  void OpenWith(const std::vector<Entry>& records) {
    Write("ZQ2WFO25", File(records));
    std::string trace;
    ASSERT_NE(OpenTraced(forms_, 2, 2025, trace), 0);
  }
  std::string Title(const char* key) { return forms_.GetFormTitle(key); }

  TempHome home_;
  CTaxForms forms_;
};

TEST_F(FormsReaderAcceptance, TheNameTakesTheProgramAndTheYearModulo100AndIsTracedToStandardOutput) {
  struct Case {
    int program, year;
    const char* name;
  } cases[] = {
      {2, 2105, "ZQ2WFO05"},   {2, 2100, "ZQ2WFO00"}, {2, 2000, "ZQ2WFO00"},
      {13, 2024, "ZQ13WFO24"}, {0, 9, "ZQ0WFO09"},    {4, 1990, "ZQ4WFO90"},
  };
  std::uint32_t word = 100;
  for (const Case& c : cases) {
    Write(c.name, File({{"AAAA", "x"}}, ++word));
    std::string trace;
    EXPECT_EQ(OpenTraced(forms_, c.program, c.year, trace), static_cast<int>(word)) << c.name;
    EXPECT_EQ(trace, Support().string() + "/" + c.name) << "one trace text, no newline";
    std::filesystem::remove(Support() / c.name);  // two cases may share a name: each finds its own file
  }
}

TEST_F(FormsReaderAcceptance, TheNameIsCutAt259Characters) {
  // A support folder of 255 characters: the full name would have 263, so the file opened is the
  // folder and the first four characters of "ZQ2WFO25".
  const std::string base = home_.path().string() + "/";
  const size_t folder_length = 255 - std::string("/support/").size() - base.size();
  const std::filesystem::path deep_home = base + std::string(folder_length, 'd');
  setenv("ZQW_HOME", deep_home.c_str(), 1);
  const std::string support = GetSupportFilePath();
  ASSERT_EQ(support.size(), 255u) << support;
  WriteFileBytes(support + "ZQ2W", File({}, 7));
  WriteFileBytes(support + "ZQ2WFO25", File({}, 8));
  std::string trace;
  EXPECT_EQ(OpenTraced(forms_, 2, 2025, trace), 7);
  EXPECT_EQ(trace, support + "ZQ2W");
  EXPECT_EQ(trace.size(), 259u);
  setenv("ZQW_HOME", home_.path().c_str(), 1);
}

TEST_F(FormsReaderAcceptance, AFailedOpenClosesAReaderThatWasOpen) {
  OpenWith({{"AAAA", "x"}});
  ASSERT_EQ(forms_.GetRecordSize("AAAA"), 1u);
  std::string trace;
  EXPECT_EQ(OpenTraced(forms_, 3, 2025, trace), 0);  // no such file
  EXPECT_FALSE(forms_.IsOpen());
  EXPECT_EQ(forms_.GetRecordSize("AAAA"), 0u);
  EXPECT_EQ(Title("AAAA"), "");
}

// Many keys spread over the whole byte range: every key of the index is found with its own
// record, and no key between, before or after them is.
TEST_F(FormsReaderAcceptance, EveryKeyOfALargeIndexIsFoundAndNoOther) {
  // Even values only, so v + 1 is never a key; no zero byte, which would end a key text; all
  // between the two keys used before and after them.
  auto usable = [](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      if (((v >> (8 * i)) & 0xFF) == 0) return false;
    return v > 0x01010101u && v < 0xFFFFFFF0u;
  };
  std::vector<std::uint32_t> values;
  for (std::uint32_t i = 1; values.size() < 300; ++i) {
    const std::uint32_t v = (i * 2654435761u) & 0xFFFFFFFEu;
    if (usable(v)) values.push_back(v);
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  auto key_of = [](std::uint32_t v) {  // first byte most significant, as a memory comparison
    std::string key(4, '\0');
    for (int i = 0; i < 4; ++i) key[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return key;
  };
  std::vector<Entry> records;
  for (size_t i = 0; i < values.size(); ++i) records.push_back({key_of(values[i]), std::string(i % 50 + 1, 'r')});
  OpenWith(records);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string key = key_of(values[i]);
    ASSERT_EQ(forms_.GetRecordSize(key.c_str()), i % 50 + 1) << i;
    const std::string absent = key_of(values[i] + 1);
    EXPECT_EQ(forms_.GetRecordSize(absent.c_str()), 0u) << i;
  }
  EXPECT_EQ(forms_.GetRecordSize("\x01\x01\x01\x01"), 0u);  // before the first key
  EXPECT_EQ(forms_.GetRecordSize("\xFF\xFF\xFF\xFF"), 0u);  // after the last
}

TEST_F(FormsReaderAcceptance, AnIndexOfOneEntryFindsOnlyIt) {
  OpenWith({{"MMMM", "middle"}});
  EXPECT_EQ(forms_.GetRecordSize("MMMM"), 6u);
  for (const char* other : {"AAAA", "MMML", "MMMN", "ZZZZ"}) EXPECT_EQ(forms_.GetRecordSize(other), 0u) << other;
}

TEST_F(FormsReaderAcceptance, ATrailingPartialEntryIsNotAnEntry) {
  // Eleven bytes of an entry whose key sorts last: counted, it would be searched and found.
  Write("ZQ2WFO25", File({{"AAAA", "a"}, {"BBBB", "bb"}}, 1, 11));
  std::string trace;
  ASSERT_NE(OpenTraced(forms_, 2, 2025, trace), 0);
  EXPECT_EQ(forms_.GetRecordSize("\xFF\xFF\xFF\xFF"), 0u);
  EXPECT_EQ(forms_.GetRecordSize("BBBB"), 2u);
}

// ---- titles ----

TEST_F(FormsReaderAcceptance, OnlyAnUpperCaseFPicksTheFrenchTitleOfADescription) {
  Description d;
  d.english = "Schedule";
  d.french = "Annexe";
  OpenWith({{"S10E", title_record("----", "")},
            {"S10F", title_record("----", "")},
            {"S10H", description_record(d)},
            {"S10f", title_record("----", "")}});
  EXPECT_EQ(Title("S10F"), "Annexe");
  EXPECT_EQ(Title("S10E"), "Schedule");
  EXPECT_EQ(Title("S10f"), "Schedule");  // 'f' is not 'F': the title at block offset 72
}

TEST_F(FormsReaderAcceptance, ATitleRecordKeyMatchesInAnyLetterCase) {
  Description d;
  d.english = "from the description";
  OpenWith({{"AB1E", title_record("ab1e", "lower")},
            {"AB1H", description_record(d)},
            {"CD2E", title_record("cD2e", "mixed")},
            {"CD2H", description_record(d)},
            {"EF3E", title_record("EF3F", "other language")},  // not the key: falls through
            {"EF3H", description_record(d)}});
  EXPECT_EQ(Title("AB1E"), "lower");
  EXPECT_EQ(Title("CD2E"), "mixed");
  EXPECT_EQ(Title("EF3E"), "from the description");
}

TEST_F(FormsReaderAcceptance, AShortTitleRecordReadsAsZerosPastItsEnd) {
  Description d;
  d.english = "described";
  OpenWith({{"F10E", std::string("F10E") + "Short"},  // the title field is cut after five bytes
            {"F20E", "F2"},                           // shorter than the key: it compares as "F2\0\0"
            {"F20H", description_record(d)}});
  EXPECT_EQ(Title("F10E"), "Short");
  EXPECT_EQ(Title("F20E"), "described");
}

TEST_F(FormsReaderAcceptance, ATitleRecordLongerThanTheReadLimitStillGivesItsTitle) {
  OpenWith({{"BIGE", title_record("BIGE", "Big record") + std::string(400000, 'z')}});
  EXPECT_EQ(Title("BIGE"), "Big record");
}

TEST_F(FormsReaderAcceptance, TheResultIsOneBufferForTheModuleZeroedAtEachCall) {
  Description d;
  d.english = std::string(36, 'L');
  OpenWith({{"LONE", title_record("LONE", std::string(36, 'T'))},
            {"LONH", description_record(d)},
            {"SHOE", title_record("SHOE", "abc")}});
  const char* first = forms_.GetFormTitle("LONE");
  EXPECT_EQ(std::string(first), std::string(36, 'T'));
  const char* second = forms_.GetFormTitle("SHOE");
  EXPECT_EQ(second, first);
  EXPECT_EQ(std::string(second), "abc");
  for (int i = 3; i < 46; ++i) EXPECT_EQ(second[i], '\0') << "byte " << i << " left from the earlier title";

  // A second reader shares the result: its call overwrites the first reader's title.
  CTaxForms other;
  EXPECT_EQ(other.GetFormTitle("LONE"), first);
  EXPECT_EQ(std::string(first), "");
}

TEST_F(FormsReaderAcceptance, LeadingEntriesAndTheHeaderLengthPlaceTheBlock) {
  struct Case {
    const char* what;
    Description d;
    std::string title, french;
  } cases[] = {
      {"header longer than 56",
       {.header_length = 100, .english = "After a long header", .french = "Apres", .entry_fill = kNoTitle},
       "After a long header",
       "Apres"},
      {"entries of 12 bytes",
       {.stride = 12, .count = 7, .english = "After seven", .french = "Apres sept", .entry_fill = kNoTitle},
       "After seven",
       "Apres sept"},
      {"entries of stride 0",
       {.count = 1000, .english = "Stride zero", .french = "Pas nul", .entry_fill = kNoTitle},
       "Stride zero",
       "Pas nul"},
      {"block of exactly 144 bytes",
       {.block_length = 144, .english = std::string(36, 'e'), .french = std::string(36, 'f'), .entry_fill = kNoTitle},
       std::string(36, 'e'),
       std::string(36, 'f')},
      {"block ending inside the French title",
       {.block_length = 120, .english = "English", .french = "Francais complet", .entry_fill = kNoTitle},
       "English",
       "Francais com"},
      {"block of 72 bytes", {.block_length = 72, .english = "Gone", .french = "Parti", .entry_fill = kNoTitle}, "", ""},
  };
  for (const Case& c : cases) {
    OpenWith({{"X10E", title_record("", "")}, {"X10F", title_record("", "")}, {"X10H", description_record(c.d)}});
    EXPECT_EQ(Title("X10E"), c.title) << c.what;
    EXPECT_EQ(Title("X10F"), c.french) << c.what;
    forms_.Close();
  }
}

// ---- against a plain model of the layout, on generated files ----

unsigned Word(const std::string& bytes, size_t at) {
  unsigned value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The title the layout gives for a key, from the records by their four key bytes.
std::string ModelTitle(const std::map<std::string, std::string>& records, const std::string& key_text) {
  const std::string key = key_bytes(key_text.substr(0, key_text.find('\0')));
  auto title = records.find(key);
  if (title == records.end() || title->second.empty()) return "";
  std::string work = title->second.substr(0, 300000);
  if (work.size() < 40) work.resize(40, '\0');
  bool same = true;
  for (int i = 0; i < 4; ++i) same = same && Lower(work[i]) == Lower(key[i]);
  if (same) return std::string(work.c_str() + 4, strnlen(work.c_str() + 4, 36));

  auto description = records.find(key.substr(0, 3) + "H");
  if (description == records.end() || description->second.empty()) return "";
  const std::string record = description->second.substr(0, 300000);
  std::string header = record.substr(0, 56);
  header.resize(56, '\0');
  const unsigned h = Word(header, 8);
  for (size_t i = h; i < 56; ++i) header[i] = '\0';
  const unsigned long long at = h + static_cast<unsigned long long>(Word(header, 48)) * Word(header, 52);
  std::string block(156, '\0');
  for (unsigned long long i = 0; i < std::min<unsigned>(Word(header, 28), 156); ++i)
    if (at + i < record.size()) block[i] = record[at + i];
  const size_t offset = key[3] == 'F' ? 108 : 72;
  return std::string(block.c_str() + offset, strnlen(block.c_str() + offset, 36));
}

TEST_F(FormsReaderAcceptance, AgreesWithAModelOfTheLayoutOnGeneratedFiles) {
  static const char* const kCodes[] = {"F10", "f10", "AB", "T1", "ZZ9"};
  static const char kLanguages[] = {'E', 'F', 'e', 'f', 'X'};
  static const unsigned kHeaderLengths[] = {0, 4, 8, 40, 56, 60, 100};
  static const unsigned kBlockLengths[] = {0, 72, 80, 108, 120, 144, 156, 400};
  static const unsigned kStrides[] = {0, 1, 12, 1000};
  static const unsigned kCounts[] = {0, 1, 3, 400};
  std::mt19937 random(7);
  auto pick = [&](const auto& values) { return values[random() % (sizeof values / sizeof values[0])]; };
  auto title_text = [&] {
    const size_t length = random() % 41;  // up to 40: past the 36 of a field
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 26);
    return text;
  };
  std::vector<std::string> keys;  // every title key a row could ask for
  for (const char* code : kCodes)
    for (char language : kLanguages) keys.push_back((std::string(code) + language).substr(0, 4));

  for (int round = 0; round < 150; ++round) {
    std::map<std::string, std::string> records;  // by the four key bytes: sorted as the index needs
    for (const std::string& key : keys) {
      if (random() % 3 == 0) continue;
      std::string inside = key_bytes(key);
      switch (random() % 4) {  // the key the record itself holds
        case 0: break;
        case 1:
          for (char& c : inside) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : Lower(c);
          break;
        case 2: inside = "----"; break;
        case 3: inside = inside.substr(0, 3) + "\0"; break;
      }
      std::string record = title_record(inside, title_text());
      if (random() % 5 == 0) record.resize(random() % 44);  // short, or one byte of a title only
      records[key_bytes(key)] = record;
    }
    for (const char* code : kCodes) {
      if (random() % 4 == 0) continue;
      Description d{.header_length = pick(kHeaderLengths),
                    .block_length = pick(kBlockLengths),
                    .stride = pick(kStrides),
                    .count = pick(kCounts),
                    .english = title_text(),
                    .french = title_text(),
                    .entry_fill = kNoTitle};
      std::string record = description_record(d);
      if (random() % 4 == 0) record.resize(random() % (record.size() + 1));
      for (int i = 0; i < 3; ++i)  // some of the bytes that the words point past
        if (!record.empty()) record[random() % record.size()] = static_cast<char>('A' + random() % 26);
      for (char language : {'E', 'F'}) {
        const std::string key = key_bytes(std::string(code) + language);
        records[key.substr(0, 3) + "H"] = record;
      }
    }
    std::vector<Entry> file;
    for (const auto& [key, bytes] : records) file.push_back({key, bytes});
    OpenWith(file);

    for (const std::string& key : keys) {
      ASSERT_EQ(Title(key.c_str()), ModelTitle(records, key)) << "round " << round << " key " << key;
      const auto found = records.find(key_bytes(key));
      const unsigned size = found == records.end() ? 0 : static_cast<unsigned>(found->second.size());
      ASSERT_EQ(forms_.GetRecordSize(key.c_str()), size) << key;
      std::string buffer(64, '#');
      unsigned capacity = static_cast<unsigned>(random() % 64);
      const unsigned expected = std::min(capacity, size);
      EXPECT_EQ(forms_.ReadRecord(key.c_str(), buffer.data(), capacity), expected) << key;
      EXPECT_EQ(capacity, expected) << key;
      if (expected > 0) {
        EXPECT_EQ(buffer.substr(0, expected), found->second.substr(0, expected)) << key;
      }
      EXPECT_EQ(buffer.substr(expected), std::string(64 - expected, '#')) << key << ": written past the capacity";
    }
    forms_.Close();
  }
}

}  // namespace
