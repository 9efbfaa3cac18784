// Writing documents: the exact framing the review store checks, the layout, and the chunk
// sink's rules (bounded chunks, refusal stops the write, partial takes are completed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"

namespace {

// Pins down the text FM_XMLNode writes in compact and pretty form, and how Serialize drives its
// chunk callback. Each test builds a tree, often through FillSampleReview, and compares the result
// with a literal or with what Serialized returns. RecordingSink travels as the context pointer of
// its own static Write, which can accept, halve or refuse a chunk and records what happened for
// the checks that follow.
struct RecordingSink {
  std::string text;
  std::vector<int> chunks;
  int refuse_after = -1;  // answer 0 from this chunk on
  bool take_half = false;
  int calls_after_refusal = 0;

  static int Write(void* context, const char* chunk, int length) {
    auto* sink = static_cast<RecordingSink*>(context);
    // Refused calls are not added to chunks, so once the limit is met every later call is refused
    // too. With refuse_after 3, three chunks are accepted and the fourth gets 0; the default -1
    // never refuses.
    if (sink->refuse_after >= 0 && static_cast<int>(sink->chunks.size()) >= sink->refuse_after) {
      ++sink->calls_after_refusal;
      return 0;
    }
    // A one-byte chunk is taken whole, because 1 / 2 is 0 and would read as a refusal; 5 bytes
    // give 2.
    const int taken = sink->take_half && length > 1 ? length / 2 : length;
    // Stores the length offered, not the part taken, so size checks see what Serialize passed.
    sink->chunks.push_back(length);
    sink->text.append(chunk, static_cast<std::size_t>(taken));
    return taken;
  }
};

void FillSampleReview(FM_XMLNode& root) {
  root.SetXmlTag("cli");
  root.SetAttrib("ver", "2");
  root.SetAttrib("id", "17");
  FM_XMLNode* table = root.MakeChildEnd("plan", nullptr)->MakeChildEnd("form", nullptr)->MakeChildEnd("table", nullptr);
  table->SetAttrib("id", "0");
  FM_XMLNode* field = table->MakeChildEnd("field", "note");
  field->SetAttrib("id", "12");
  table->MakeChildEnd("field", nullptr)->MakeChildEnd("deep", "d");
}

TEST(XMLSerialize, CompactFormWithTheExactDeclaration) {
  FM_XMLNode root;
  FillSampleReview(root);
  EXPECT_EQ(Serialized(root),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
            "<cli ver=\"2\" id=\"17\"><plan><form><table id=\"0\"><field id=\"12\">note</field><field><deep>d</deep>"
            "</field></table></form></plan></cli>");
}

TEST(XMLSerialize, PrettyFormIndentsElementsButNotInsideData) {
  FM_XMLNode root;
  FillSampleReview(root);
  // Text beside a child element makes layout blanks part of the data, so inner has to stay on the
  // line of mixed.
  root.GetFirst("plan", nullptr, nullptr)->MakeChildBefore("mixed", nullptr, "text")->MakeChildEnd("inner", nullptr);
  EXPECT_EQ(Serialized(root, true, 2),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
            "<cli ver=\"2\" id=\"17\">\n"
            "  <plan>\n"
            "    <mixed>text<inner/></mixed>\n"
            "    <form>\n"
            "      <table id=\"0\">\n"
            "        <field id=\"12\">note</field>\n"
            "        <field>\n"
            "          <deep>d</deep>\n"
            "        </field>\n"
            "      </table>\n"
            "    </form>\n"
            "  </plan>\n"
            "</cli>");
  EXPECT_EQ(PictureAfterRoundTrip(root, true), Picture(root));
}

TEST(XMLSerialize, LargeDocumentsGoOutInBoundedChunks) {
  // The review store's sink refuses any chunk of 50000 bytes or more.
  FM_XMLNode root("cli", nullptr);
  root.SetAttrib("big", std::string(120000, 'a').c_str());
  // The 320000 raw characters would fill only 79 chunks of 4096, so passing 100 depends on each
  // '<' growing when it is escaped.
  root.MakeChildEnd("field", std::string(200000, '<').c_str());
  RecordingSink sink;
  ASSERT_TRUE(root.Serialize(&sink, RecordingSink::Write, false, 0));
  EXPECT_GT(sink.chunks.size(), 100u);
  for (int length : sink.chunks) EXPECT_LE(length, 4096);
  EXPECT_EQ(sink.text, Serialized(root));
}

TEST(XMLSerialize, StopsAtTheFirstRefusedChunk) {
  FM_XMLNode root("cli", nullptr);
  // Each field takes 29 bytes, so the 58000 bytes need at least 15 chunks and a refusal after 3
  // falls well before the end.
  for (int i = 0; i < 2000; ++i) root.MakeChildEnd("field", "some note text");
  for (int refuse_after : {0, 1, 3}) {
    RecordingSink sink;
    sink.refuse_after = refuse_after;
    EXPECT_FALSE(root.Serialize(&sink, RecordingSink::Write, false, 0));
    EXPECT_EQ(sink.calls_after_refusal, 1);
  }
  EXPECT_FALSE(root.Serialize(nullptr, nullptr, false, 0));
}

TEST(XMLSerialize, ChunksTakenInPartAreOfferedAgain) {
  FM_XMLNode root;
  FillSampleReview(root);
  RecordingSink sink;
  sink.take_half = true;
  ASSERT_TRUE(root.Serialize(&sink, RecordingSink::Write, false, 0));
  // The halves join into the full text only if Serialize resumes directly after the bytes reported
  // as taken.
  EXPECT_EQ(sink.text, Serialized(root));
}

}  // namespace
