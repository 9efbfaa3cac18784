// Reading documents: what older writers stored, and input that is broken, cut short or
// hostile. Load must keep what it could read and never crash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempHome.h"
#include "XmlTestSupport.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

struct Readable {
  const char* text;
  const char* picture;
};

// What a permissive reader makes of texts a strict writer would not produce.
const Readable kOlderTexts[] = {
    {"<cli ver='2' id='17'/>", "<'cli' 'ver'='2' 'id'='17'>''</>"},
    {"<a x=\"1\ty\r\nz\"/>", "<'a' 'x'='1\\x09y\\x0D\\x0Az'>''</>"},  // no value normalisation
    {"<a>line\r\nnext</a>", "<'a'>'line\\x0D\\x0Anext'</>"},             // no end-of-line change
    {"<a>&#233;&#xe9;&#8364;&#0;&nbsp;&amp;</a>", "<'a'>'\\xE9\\xE9??&nbsp;&'</>"},
    {"<a><![CDATA[<&amp;>]]>t&lt;</a>", "<'a'>'<&amp;>t<'</>"},
    {"<a>one<b/>two<!-- skip --><?pi x?>three</a>", "<'a'>'onetwothree'<'b'>''</></>"},
    {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "<'a'>'&e;'</>"},
    {"<cli>\n  <plan ver=\"A\">\n    <form id=\"F\"/>\n  </plan>\n</cli>\n",
     "<'cli'>''<'plan' 'ver'='A'>''<'form' 'id'='F'>''</></></>"},
    {"<a>   </a>", "<'a'>'   '</>"},  // white space alone is data
    {"<a x=\"1\" x=\"2\" y=\"3\"/>", "<'a' 'x'='1' 'y'='3'>''</>"},  // the first of a repeated name
    {"<\xe9l\xe8ve nom=\"\xe9\">\xe0</\xe9l\xe8ve>", "<'\\xE9l\\xE8ve' 'nom'='\\xE9'>'\\xE0'</>"},
    {"<a/><b/>", "<'a'>''</>"},  // the first element is the root
};

TEST(XMLLoad, ReadsWhatOlderWritersStored) {
  for (const Readable& readable : kOlderTexts) {
    SCOPED_TRACE(readable.text);
    FM_XMLNode root;
    const char* error_at = reinterpret_cast<const char*>(1);
    int error_code = -1;
    EXPECT_TRUE(root.Load((kDeclaration + std::string(readable.text)).c_str(), &error_at, &error_code));
    EXPECT_EQ(error_at, nullptr);
    EXPECT_EQ(error_code, 0);
    EXPECT_EQ(Picture(root), readable.picture);
  }
}

TEST(XMLLoad, ReplacesWhateverTheElementHeld) {
  FM_XMLNode root("old", nullptr);
  root.SetAttrib("stale", "1");
  root.SetData("stale");
  root.MakeChildEnd("stale", nullptr);
  ASSERT_TRUE(root.Load("<cli id=\"9\"><plan/></cli>", nullptr, nullptr));
  EXPECT_EQ(Picture(root), "<'cli' 'id'='9'>''<'plan'>''</></>");
}

TEST(XMLLoad, ReportsTheFaultAndKeepsWhatWasRead) {
  const std::string text = std::string(kDeclaration) + "<cli ver=\"2\"><plan ver=\"A\"><form id=\"F\"/></plan><plan ver=";
  FM_XMLNode root;
  const char* error_at = nullptr;
  int error_code = 0;
  EXPECT_FALSE(root.Load(text.c_str(), &error_at, &error_code));
  EXPECT_NE(error_code, 0);
  ASSERT_NE(error_at, nullptr);
  EXPECT_GE(error_at, text.c_str() + text.find("<plan ver="));
  EXPECT_LE(error_at, text.c_str() + text.size());
  FM_XMLNode* plan = root.GetFirst("plan", nullptr, nullptr);
  ASSERT_NE(plan, nullptr);
  EXPECT_STREQ(plan->GetAttrib("ver"), "A");
  EXPECT_NE(plan->GetFirst("form", nullptr, nullptr), nullptr);
}

TEST(XMLLoad, EveryPrefixOfADocumentLoadsWithoutHarm) {
  FM_XMLNode full;
  ASSERT_TRUE(full.Load("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F&amp;1\"><table id=\"1\" inst=\"2\">"
                        "<field id=\"5\" state=\"Err\" user=\"AB\" date=\"2025-01-01 10:00:00\">n&#13;&lt;<![CDATA[x]]>"
                        "</field></table></form></plan></cli>",
                        nullptr, nullptr));
  const std::string text = Serialized(full);
  for (std::size_t length = 0; length < text.size(); ++length) {
    FM_XMLNode cut;
    int error_code = 0;
    const char* error_at = nullptr;
    const std::string prefix = text.substr(0, length);
    const bool loaded = cut.Load(prefix.c_str(), &error_at, &error_code);
    EXPECT_FALSE(loaded) << prefix;
    EXPECT_NE(error_code, 0);
    // What was read writes out as a document that reads back the same.
    EXPECT_EQ(xml_round_trip::Check(prefix.data(), prefix.size()), "");
  }
}

TEST(XMLLoad, NothingToReadGivesAnEmptyElementAndAnError) {
  for (const char* text : {"", "   ", "no markup", "<", "<?xml version=\"1.0\"?>", "<!-- only -->"}) {
    FM_XMLNode root("was", nullptr);
    int error_code = 0;
    EXPECT_FALSE(root.Load(text, nullptr, &error_code)) << text;
    EXPECT_NE(error_code, 0);
    EXPECT_EQ(root.GetCount(), 0u);
  }
  FM_XMLNode root;
  const char* error_at = nullptr;
  int error_code = 0;
  EXPECT_FALSE(root.Load(nullptr, &error_at, &error_code));
  EXPECT_NE(error_code, 0);
  EXPECT_EQ(error_at, nullptr);
}

TEST(XMLLoad, HundredThousandLevelsDeepNeitherOverflowsNorLeaks) {
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "<a>";
  text += "x";  // left open: the parser stops at the end, the tree keeps every level
  FM_XMLNode root;
  EXPECT_FALSE(root.Load(text.c_str(), nullptr, nullptr));
  int depth = 1;
  for (FM_XMLNode* at = root.GetFirst("a", nullptr, nullptr); at; at = at->GetFirst("a", nullptr, nullptr)) ++depth;
  EXPECT_EQ(depth, kDepth);
  const std::string written = Serialized(root);
  FM_XMLNode again;
  EXPECT_TRUE(again.Load(written.c_str(), nullptr, nullptr));
  EXPECT_EQ(Serialized(again), written);
}

TEST(XMLLoad, ManyRepeatedAttributesStayLinear) {
  // A hostile element with thousands of attributes, most of them repeated.
  std::string text = "<a";
  for (int i = 0; i < 20000; ++i) text += " n" + std::to_string(i % 3000) + "=\"v\"";
  text += "/>";
  FM_XMLNode root;
  ASSERT_TRUE(root.Load(text.c_str(), nullptr, nullptr));
  unsigned cursor = 0;
  int count = 0;
  for (bool more = root.GetAttribFirst(nullptr, nullptr, &cursor); more; more = root.GetAttribNext(nullptr, nullptr, &cursor)) {
    ++count;
  }
  EXPECT_EQ(count, 3000);
  EXPECT_EQ(xml_round_trip::Check(text.data(), text.size()), "");
}

TEST(XMLLoad, FromFile) {
  TempHome home;
  const std::string path = home.file("doc.xml");
  std::ofstream(path, std::ios::binary) << kDeclaration << "<cli id=\"3\">\xe9</cli>";
  FM_XMLNode root;
  EXPECT_TRUE(root.LoadFromFile(path.c_str(), nullptr, nullptr));
  EXPECT_EQ(Picture(root), "<'cli' 'id'='3'>'\\xE9'</>");

  const char* error_at = reinterpret_cast<const char*>(1);
  int error_code = 0;
  EXPECT_FALSE(root.LoadFromFile(home.file("missing.xml").c_str(), &error_at, &error_code));
  EXPECT_NE(error_code, 0);
  EXPECT_EQ(error_at, nullptr);
  EXPECT_EQ(root.GetCount(), 0u);
  EXPECT_FALSE(root.LoadFromFile(nullptr, nullptr, nullptr));
}

}  // namespace
