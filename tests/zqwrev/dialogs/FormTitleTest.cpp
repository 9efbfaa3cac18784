// GetFormTitle on forms files made byte by byte: titles from title records and from form
// description records, in both languages, and description records whose numbers point
// anywhere.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FileBytes.h"
#include "FormsFileBytes.h"
#include "TempHome.h"
#include "dialogs/TaxForms.h"
#include "host/zqwUtil.h"

namespace {

using forms_bytes::Description;
using forms_bytes::description_record;
using forms_bytes::Entry;
using forms_bytes::title_record;

class FormTitle : public ::testing::Test {
 protected:
  void SetUp() override { ZqwSetTraceFile(nullptr); }
  void TearDown() override { ZqwSetTraceFile(stdout); }
  // Entries must be given sorted by key.
  void OpenWith(const std::vector<Entry>& entries) {
    WriteFileBytes(home_.path() / "support" / "ZQ2WFO25", forms_bytes::forms_file(entries));
    ASSERT_NE(forms_.Open(2, 2025), 0);
  }
  std::string Title(const char* key) { return forms_.GetFormTitle(key); }
  TempHome home_;
  CTaxForms forms_;
};

TEST_F(FormTitle, ComesFromTheTitleRecordInEitherLanguage) {
  OpenWith({{"F10E", title_record("F10E", "Individual return")},
            {"F10F", title_record("F10F", "Declaration individuelle")},
            {"F10H", description_record("From the description", "De la description")}});
  EXPECT_EQ(Title("F10E"), "Individual return");
  EXPECT_EQ(Title("F10F"), "Declaration individuelle");
}

TEST_F(FormTitle, ARecordKeyOfOtherLetterCaseStillCounts) {
  OpenWith({{"F10E", title_record("f10e", "Lower-case key inside")}, {"F10H", description_record("Wrong", "Faux")}});
  EXPECT_EQ(Title("F10E"), "Lower-case key inside");
}

TEST_F(FormTitle, ATitleRecordOfAnotherKeyDefersToTheDescriptionRecord) {
  OpenWith({{"F20E", title_record("XXXX", "not this")},
            {"F20F", title_record("XXXX", "pas ceci")},
            {"F20H", description_record("Schedule twenty", "Annexe vingt")}});
  EXPECT_EQ(Title("F20E"), "Schedule twenty");
  EXPECT_EQ(Title("F20F"), "Annexe vingt");
}

TEST_F(FormTitle, AMissingTitleRecordGivesAnEmptyTitleEvenWithADescription) {
  OpenWith({{"F30H", description_record("Would be found", "Serait trouve")}});
  EXPECT_EQ(Title("F30E"), "");
  EXPECT_EQ(Title("F30F"), "");
}

TEST_F(FormTitle, AThirtySixCharacterTitleIsWholeAndTerminated) {
  const std::string full(36, 'T');
  OpenWith({{"F10E", title_record("F10E", full) + "garbage after the field"},
            {"F11E", title_record("XXXX", "")},
            {"F11H", description_record(std::string(36, 'D'), std::string(36, 'd'))}});
  EXPECT_EQ(Title("F10E"), full);
  EXPECT_EQ(Title("F11E"), std::string(36, 'D'));
  // The result is a 46-byte buffer: all of it past the title is zero.
  const char* result = forms_.GetFormTitle("F10E");
  for (int i = 36; i < 46; ++i) EXPECT_EQ(result[i], '\0') << i;
}

TEST_F(FormTitle, ATwoCharacterFormCodeKeepsTheLanguageLetterThird) {
  // "%.3s%c" of "T1" and 'E' is "T1E": the key's fourth byte is zero, and the description key
  // is "T1E" + 'H'. Because the fourth byte is not 'F', such a key takes the title at 72.
  OpenWith({{std::string("T1E\0", 4), title_record("ZZZZ", "")},
            {std::string("T1EH", 4), description_record("Tee one", "Te un")},
            {std::string("T1F\0", 4), title_record(std::string("T1F\0", 4), "Te un, titre")}});
  EXPECT_EQ(Title("T1E"), "Tee one");
  EXPECT_EQ(Title("T1F"), "Te un, titre");
}

TEST_F(FormTitle, IsEmptyWhenClosedOrAskedForNothing) {
  EXPECT_EQ(Title("F10E"), "");  // not open
  OpenWith({{"F10E", title_record("F10E", "Individual return")}});
  EXPECT_EQ(Title("F10E"), "Individual return");
  EXPECT_EQ(Title(nullptr), "");
  EXPECT_EQ(Title("F99E"), "");  // the earlier title does not linger
}

TEST_F(FormTitle, AShortRecordReadsAsEmpty) {
  OpenWith({{"F10E", "F10E"},                // key only: the title field lies past the record
            {"F20E", "", std::nullopt, 40},  // the entry claims 40 bytes the file lacks
            {"F30E", title_record("XXXX", "")},
            {"F30H", description_record("Cut", "Coupe"), std::nullopt, 5000}});
  EXPECT_EQ(Title("F10E"), "");
  EXPECT_EQ(Title("F20E"), "");
  EXPECT_EQ(Title("F30E"), "");
}

TEST_F(FormTitle, DescriptionRecordsWhoseNumbersPointAnywhere) {
  struct Case {
    const char* what;
    std::string record;
    std::string english, french;
  };
  Description leading;  // three leading entries of 20 bytes before the block
  leading.stride = 20;
  leading.count = 3;
  Description short_header;  // H = 40: S and N (48, 52) read as zero whatever they hold
  short_header.header_length = 40;
  short_header.stride = 0x10000;
  short_header.count = 0x10000;
  short_header.block_at = 40;
  Description short_block;  // L1 = 80: the block is cut inside the English title
  short_block.block_length = 80;
  Description huge_count;  // the block would be far past the record
  huge_count.stride = 0xFFFFFFFFu;
  huge_count.count = 0xFFFFFFFFu;
  huge_count.block_at = 56;
  Description huge_header;  // H past the record
  huge_header.header_length = 0xFFFFFF00u;
  huge_header.block_at = 56;
  Description cut_record;  // the record ends inside the block, before the French title
  cut_record.record_size = 56 + 100;
  Description tiny_header;  // H = 4: even H's own word reads as zero, the block is at 4
  tiny_header.header_length = 4;
  tiny_header.block_at = 4;
  const Case cases[] = {
      {"leading entries", description_record("After entries", "Apres", leading), "After entries", "Apres"},
      {"short header", description_record("Short header", "Entete", short_header), "Short header", "Entete"},
      {"short block", description_record("Cut at eight", "Rien", short_block), "Cut at e", ""},
      {"huge count", description_record("Never", "Jamais", huge_count), "", ""},
      {"huge header length", description_record("Never", "Jamais", huge_header), "", ""},
      {"record ends in the block", description_record("English kept", "Coupe", cut_record), "English kept", ""},
      {"tiny header", description_record("Tiny", "Petit", tiny_header), "", ""},
      {"empty record", "", "", ""},
  };
  for (const Case& c : cases) {
    OpenWith({{"F10E", title_record("XXXX", "")}, {"F10F", title_record("XXXX", "")}, {"F10H", c.record}});
    EXPECT_EQ(Title("F10E"), c.english) << c.what;
    EXPECT_EQ(Title("F10F"), c.french) << c.what;
    forms_.Close();
  }
}

TEST_F(FormTitle, OnlyTheFirst300000BytesOfADescriptionAreRead) {
  Description near;
  near.stride = 1000;
  near.count = 290;  // block at 56 + 290000: inside the bytes read
  Description far;
  far.stride = 1000;
  far.count = 350;  // block at 56 + 350000: beyond them, though inside the record
  OpenWith({{"F10E", title_record("XXXX", "")},
            {"F10H", description_record("Near", "Pres", near)},
            {"F20E", title_record("XXXX", "")},
            {"F20H", description_record("Far", "Loin", far)}});
  EXPECT_EQ(Title("F10E"), "Near");
  EXPECT_EQ(Title("F20E"), "");
}

}  // namespace
