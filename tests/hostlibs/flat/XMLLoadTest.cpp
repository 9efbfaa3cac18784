// Reading documents: what older writers stored, and input that is broken, cut short or
// hostile. Load must keep what it could read and never crash.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "TempHome.h"
#include "XmlReadersAgree.h"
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
    {"<a>line\r\nnext</a>", "<'a'>'line\\x0D\\x0Anext'</>"},          // no end-of-line change
    {"<a>&#233;&#xe9;&#8364;&#0;&nbsp;&amp;</a>", "<'a'>'\\xE9\\xE9??&nbsp;&'</>"},
    {"<a><![CDATA[<&amp;>]]>t&lt;</a>", "<'a'>'<&amp;>t<'</>"},
    {"<a>one<b/>two<!-- skip --><?pi x?>three</a>", "<'a'>'onetwothree'<'b'>''</></>"},
    {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "<'a'>'&e;'</>"},
    {"<cli>\n  <plan ver=\"A\">\n    <form id=\"F\"/>\n  </plan>\n</cli>\n",
     "<'cli'>''<'plan' 'ver'='A'>''<'form' 'id'='F'>''</></></>"},
    {"<a>   </a>", "<'a'>'   '</>"},                                 // white space alone is data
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
  const std::string text =
      std::string(kDeclaration) + "<cli ver=\"2\"><plan ver=\"A\"><form id=\"F\"/></plan><plan ver=";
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
  ASSERT_TRUE(
      full.Load("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F&amp;1\"><table id=\"1\" inst=\"2\">"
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

// Load reads a document of the element writer's making in one pass and hands any other to
// pugixml. Texts on both sides of that line, and every prefix of a written document, must come
// out the same either way: the same tree, the same answer, the same fault.
const char* const kTextsAroundTheOnePassReader[] = {
    // What the one-pass reader takes.
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<cli ver=\"2\" id=\"17\"><plan ver=\"A\"/></cli>\n",
    "<?a?><?b x?>\n <a/>",
    "<a b = \"1\"\tc\n=\r'2\"'  d='&lt;&amp;&#65;&bogus;&#xZZ;&'/>",
    "<a>data &amp; more &#xE9;</a>",
    "<a>   </a>",
    "<a>\n  <b>x</b>\n  <c/>\n</a>",
    "<a> lead<b/></a>",
    "<a></a >",
    "<_x0041_ _x0062_=\"1\" b=\"2\" c=\"3\" _x0063_=\"4\"/>",  // names alike once decoded
    "<_x_ _x_=\"e\"><_x00E9_/></_x_>",
    "<a x=\"1\" x=\"2\" y=\"3\" x=\"4\"/>",
    "<\xe9l\xe8ve nom=\"\xe9\">\xe0</\xe9l\xe8ve>",
    "<a:b c:d=\"1\"/>",
    "<a b=\"<>\"/>",
    // What goes to pugixml.
    "<a>one<b/>two</a>",
    "<a><b/>tail</a>",
    "<a><!-- c --></a>",
    "<!-- c --><a/>",
    "<a><![CDATA[x]]></a>",
    "<!DOCTYPE a><a/>",
    "\xef\xbb\xbf<a/>",
    "text<a/>",
    "<a/>tail",
    "<a/><b/>",
    "<a><?pi?></a>",
    "<a b=\"1\"c=\"2\"/>",
    "<a b/>",
    "<a b=1/>",
    "<a / >",
    "<a/x>",
    "<a b=\"1\"/x>",
    "<r><a/x<b/></r>",
    "<a></b>",
    "<a></ab>",
    "<ab></a>",
    "<a></a x>",
    "<a>",
    "<a b=\"1",
    "<?pi",
    "<?1?><a/>",
    "</a>",
    "<1/>",
};

TEST(XMLLoad, BothReadersMakeTheSameOfEveryText) {
  for (const char* text : kTextsAroundTheOnePassReader) {
    EXPECT_EQ(xml_readers::Check(text, std::strlen(text)), "");
  }
  FM_XMLNode full;
  ASSERT_TRUE(
      full.Load("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F&amp;1\"><table id=\"1\" inst=\"2\">"
                "<field id=\"5\" state=\"Err\" user=\"AB\" date=\"2025-01-01 10:00:00\">n&#13;&lt;"
                "</field><field id=\"6\"/></table></form></plan></cli>",
                nullptr, nullptr));
  full.GetFirst("plan", nullptr, nullptr)->SetAttrib("a b", "\x01 \xff");  // an encoded name
  for (const bool pretty : {false, true}) {
    const std::string text = Serialized(full, pretty, 2);
    for (std::size_t length = 0; length <= text.size(); ++length) {
      ASSERT_EQ(xml_readers::Check(text.data(), length), "");
    }
  }
}

// The review module's stored form: every '|' stands for a '"', wherever it lies. The trees
// are those of the texts with their bars turned into quotes first, whichever reader takes
// them (the texts the one-pass reader gives back go to pugixml turned whole).
TEST(XMLLoad, BarsReadAsQuotesWhereverTheyLie) {
  struct Case {
    const char* stored;
    const char* picture;
    bool loads;
  };
  const Case cases[] = {
      {"<?xml version=|1.0| encoding=|ISO-8859-1| ?>\n<cli ver=|2| id=|17|><plan ver=|A|/></cli>",
       "<'cli' 'ver'='2' 'id'='17'>''<'plan' 'ver'='A'>''</></>", true},
      {"<a x=|1\" y=\"2|>say |hi| &amp; go|</a>", "<'a' 'x'='1' 'y'='2'>'say \"hi\" & go\"'</>", true},
      {"<a x='|q|' y='it''s'/>", "<'a' 'x'='\"q\"' 'y'='it'>''</>", false},  // a quote after a value
      {"<a x='|q| &lt;|'/>", "<'a' 'x'='\"q\" <\"'>''</>", true},
      {"<a><b x=|&quot;|/>|</a>", "<'a'>'\"'<'b' 'x'='\"'>''</></>", true},  // data after a child: pugixml
      {"<a>|one|<!-- | --><![CDATA[|]]></a>", "<'a'>'\"one\"\"'</>", true},  // comment and CDATA: pugixml
      {"<a|b/>", "<'a'>''</>", false},
      {"<a x=|1/>", "<'a' 'x'='1/>'>''</>", false},
      {"<a><b y=|2|>|x|</b><c z=|3|", "<'a'>''<'b' 'y'='2'>'\"x\"'</><'c' 'z'='3'>''</></>", false},  // cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(xml_readers::Check(c.stored, std::strlen(c.stored)), "");
    for (const std::size_t spare : {std::size_t{1}, std::strlen(c.stored) * 3}) {  // read in place, and copied
      const std::size_t capacity = std::strlen(c.stored) + spare;
      auto buffer = std::make_unique<char[]>(capacity);
      std::memcpy(buffer.get(), c.stored, std::strlen(c.stored) + 1);
      FM_XMLNode root;
      std::size_t error_offset = 0;
      int error_code = 0;
      EXPECT_EQ(root.LoadOwnedTextBarsAsQuotes(std::move(buffer), capacity, &error_offset, &error_code), c.loads);
      EXPECT_EQ(Picture(root), c.picture);
      std::string turned = c.stored;
      for (char& byte : turned) byte = byte == '|' ? '"' : byte;
      FM_XMLNode reference;
      const char* error_at = nullptr;
      int reference_code = 0;
      reference.Load(turned.c_str(), &error_at, &reference_code);
      EXPECT_EQ(Picture(root), Picture(reference));
      EXPECT_EQ(error_code, reference_code);
      EXPECT_EQ(error_offset, error_at != nullptr ? static_cast<std::size_t>(error_at - turned.c_str()) : 0u);
    }
  }
  // Every prefix of a written document in its stored form.
  FM_XMLNode full;
  ASSERT_TRUE(full.Load("<cli ver=\"2\"><plan ver=\"A\"><field id=\"5\" user=\"A&quot;B\">n \"q\" &lt;</field>"
                        "<field id=\"6\"/></plan></cli>",
                        nullptr, nullptr));
  std::string stored = Serialized(full, false, 0);
  for (char& byte : stored) byte = byte == '"' ? '|' : byte;
  for (std::size_t length = 0; length <= stored.size(); ++length) {
    ASSERT_EQ(xml_readers::Check(stored.data(), length), "");
  }
}

// The names and references the one-pass reader leaves to decode after the whole text is read.
TEST(XMLLoad, OnePassReadingDecodesNamesAndReferencesAsTheyWereWritten) {
  const Readable cases[] = {
      {"<_x0041_ _x0062_=\"1\" b=\"2\" c=\"&lt;&#233;\"/>", "<'A' 'b'='1' 'c'='<\\xE9'>''</>"},
      {"<a>&amp;lt; &#xE000;&#xE001;</a>", "<'a'>'&lt; ?\\x01'</>"},
      {"<_x_ _x_=\"e\"/>", "<'' ''='e'>''</>"},
  };
  for (const Readable& readable : cases) {
    SCOPED_TRACE(readable.text);
    FM_XMLNode root;
    EXPECT_TRUE(root.Load(readable.text, nullptr, nullptr));
    EXPECT_EQ(Picture(root), readable.picture);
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
  for (bool more = root.GetAttribFirst(nullptr, nullptr, &cursor); more;
       more = root.GetAttribNext(nullptr, nullptr, &cursor)) {
    ++count;
  }
  EXPECT_EQ(count, 3000);
  EXPECT_EQ(xml_round_trip::Check(text.data(), text.size()), "");
}

// A loaded tree lies in blocks its root keeps; every element of it must still be removable,
// growable and changeable on its own, also by a class derived from the element, and the
// whole must free cleanly (ASan reports any block freed early, twice or never).
TEST(XMLLoad, ALoadedTreeIsChangedElementByElement) {
  struct Derived : FM_XMLNode {
    Derived() : FM_XMLNode("derived", nullptr) {}
    std::string padding = std::string(100, 'd');  // a member that needs its destructor run
  };
  auto root = std::make_unique<FM_XMLNode>();
  ASSERT_TRUE(
      root->Load("<cli><plan ver=\"A\"><form id=\"F1\"/><form id=\"F2\"/><form id=\"F3\"/></plan>"
                 "<plan ver=\"B\">note &amp; more</plan></cli>",
                 nullptr, nullptr));
  unsigned cursor = 0;
  FM_XMLNode* plan_a = root->GetFirst("plan", nullptr, &cursor);
  FM_XMLNode* plan_b = root->GetNext("plan", nullptr, &cursor);
  ASSERT_NE(plan_b, nullptr);

  plan_a->GetFirst("form", nullptr, &cursor);
  plan_a->GetNext("form", nullptr, &cursor)->RemoveThis();  // F2, from the middle
  for (int i = 0; i < 40; ++i) plan_a->MakeChildEnd("form", nullptr)->SetAttrib("id", std::to_string(i).c_str());
  ASSERT_TRUE(plan_a->InsertObjBefore(new Derived, nullptr));
  ASSERT_TRUE(plan_a->InsertObjAfter(new CObjArray, nullptr));
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) ASSERT_TRUE(plan_b->SetAttrib(name, name));
  EXPECT_TRUE(plan_b->RemoveAttrib("ver"));
  EXPECT_TRUE(plan_b->RemoveAttrib("c"));
  plan_b->SetData("new note");
  root->SetAttrib("id", "17");
  EXPECT_EQ(plan_a->GetCount(), 44u);  // F1, F3, 40 made, the derived element and the plain array

  // A loaded element loaded again keeps its own text; the tree above frees it with the rest.
  FM_XMLNode* f1 = plan_a->GetFirst("form", nullptr, nullptr);
  ASSERT_TRUE(f1->Load("<form id=\"again\"><table id=\"1\"/></form>", nullptr, nullptr));

  std::string expected =
      "<'cli' 'id'='17'>''<'plan' 'ver'='A'>''<'derived'>''</><'form' 'id'='again'>''<'table' 'id'='1'>''</></>"
      "<'form' 'id'='F3'>''</>";
  for (int i = 0; i < 40; ++i) expected += "<'form' 'id'='" + std::to_string(i) + "'>''</>";
  expected += "</><'plan' 'a'='a' 'b'='b' 'd'='d' 'e'='e' 'f'='f' 'g'='g'>'new note'</></>";
  EXPECT_EQ(Picture(*root), expected);
  EXPECT_EQ(PictureAfterRoundTrip(*root), expected);

  // Loading the root again lets go of the first tree and its blocks; the texts of the new one
  // hold nothing of the old.
  const std::string text = Serialized(*root);
  ASSERT_TRUE(root->Load(text.c_str(), nullptr, nullptr));
  EXPECT_EQ(Picture(*root), expected);

  // Elements loaded into deep in the tree hold the blocks of their own subtrees: freed by
  // removing an ancestor, by cleaning, and with the root.
  unsigned plans = 0;
  FM_XMLNode* first_plan = root->GetFirst("plan", nullptr, &plans);
  FM_XMLNode* second_plan = root->GetNext("plan", nullptr, &plans);
  ASSERT_TRUE(first_plan->GetFirst("form", nullptr, nullptr)->Load("<form><a/><b><c/></b></form>", nullptr, nullptr));
  ASSERT_TRUE(second_plan->Load("<plan><d/><e/></plan>", nullptr, nullptr));
  ASSERT_TRUE(second_plan->GetFirst("d", nullptr, nullptr)->Load("<d><f/></d>", nullptr, nullptr));
  FM_XMLNode* e = second_plan->GetFirst("e", nullptr, nullptr);
  ASSERT_TRUE(e->Load("<e><g/><h/></e>", nullptr, nullptr));
  e->Clean();
  e->MakeChildEnd("i", nullptr);
  first_plan->RemoveThis();
  EXPECT_EQ(Picture(*root), "<'cli' 'id'='17'>''<'plan'>''<'d'>''<'f'>''</></><'e'>''<'i'>''</></></></>");
  root.reset();
}

// The blocks of a freed tree are kept for the next load of the same thread; a tree may be
// freed on another thread than it was loaded on, and a thread that ends gives its kept
// blocks back (LeakSanitizer reports any that are lost).
// Freeing a loaded tree skips the elements that still own nothing outside its blocks; a leaf
// changed in any way owns memory of its own and must give it back (the sanitizer build
// reports what is not).
TEST(XMLLoad, AChangedLeafOfALoadedTreeIsFreedWithIt) {
  using Change = void (*)(FM_XMLNode&);
  const std::pair<const char*, Change> changes[] = {
      {"tag", [](FM_XMLNode& leaf) { leaf.SetXmlTag("renamed"); }},
      {"data", [](FM_XMLNode& leaf) { leaf.SetData("new data"); }},
      {"value", [](FM_XMLNode& leaf) { leaf.SetAttrib("id", "new value"); }},
      {"attribute", [](FM_XMLNode& leaf) { leaf.SetAttrib("added", "1"); }},
      {"many attributes",
       [](FM_XMLNode& leaf) {
         for (const char* name : {"a", "b", "c", "d", "e", "f"}) leaf.SetAttrib(name, nullptr);
         for (const char* name : {"a", "b", "c", "d", "e", "f"}) leaf.RemoveAttrib(name);
       }},
      {"a child made and removed", [](FM_XMLNode& leaf) { leaf.MakeChildEnd("gone", nullptr)->RemoveThis(); }},
      {"loaded again", [](FM_XMLNode& leaf) { leaf.Load("<leaf id=\"2\"/>", nullptr, nullptr); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    auto root = std::make_unique<FM_XMLNode>();
    ASSERT_TRUE(root->Load("<cli><plan><leaf id=\"1\">old</leaf><leaf id=\"3\"/></plan></cli>", nullptr, nullptr));
    FM_XMLNode* const leaf = root->GetFirst("plan", nullptr, nullptr)->GetFirst("leaf", nullptr, nullptr);
    change(*leaf);
    const FM_XMLNode* const other = root->GetFirst("plan", nullptr, nullptr)->GetNext("leaf", leaf, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->GetAttrib("id"), "3");
    root.reset();
  }
}

TEST(XMLLoad, TreesLoadedAndFreedOnSeveralThreadsKeepTheirBlocksApart) {
  std::string text = "<cli>";
  for (int i = 0; i < 2000; ++i) text += "<field id=\"" + std::to_string(i) + "\" state=\"Err\">note</field>";
  text += "</cli>";
  FM_XMLNode reference;
  ASSERT_TRUE(reference.Load(text.c_str(), nullptr, nullptr));
  const std::string expected = Picture(reference);

  std::unique_ptr<FM_XMLNode> handed_over;
  std::thread loader([&] {
    for (int round = 0; round < 5; ++round) {
      FM_XMLNode root;
      ASSERT_TRUE(root.Load(text.c_str(), nullptr, nullptr));
      ASSERT_EQ(Picture(root), expected);
    }
    handed_over = std::make_unique<FM_XMLNode>();
    ASSERT_TRUE(handed_over->Load(text.c_str(), nullptr, nullptr));
  });
  loader.join();
  std::thread freer([&] { handed_over.reset(); });
  freer.join();
  for (int round = 0; round < 5; ++round) {
    FM_XMLNode root;
    ASSERT_TRUE(root.Load(text.c_str(), nullptr, nullptr));
    EXPECT_EQ(Picture(root), expected);
  }
}

TEST(XMLLoad, AnOwnedTextIsReadWhereItLies) {
  struct Case {
    std::string bytes;    // the buffer, all of it
    const char* picture;  // what loads from it ("" when nothing)
    bool loads;
  };
  const std::string element = "<cli id=\"1\">\xe9 &lt;x&gt;</cli>";
  const Case cases[] = {
      {element + '\0', "<'cli' 'id'='1'>'\\xE9 <x>'</>", true},                    // exactly its size
      {element + std::string(200, '\0'), "<'cli' 'id'='1'>'\\xE9 <x>'</>", true},  // a large buffer
      {element + '\0' + "<more/>", "<'cli' 'id'='1'>'\\xE9 <x>'</>", true},        // bytes past the text
      {element + "x", "<'cli' 'id'='1'>'\\xE9 <x>'</>", true},  // no terminator: ends at the last byte
      {"<cli><plan/></c", "<'cli'>''<'plan'>''</></>", false},  // cut short
      {std::string("\0", 1), "<''>''</>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    auto buffer = std::make_unique<char[]>(c.bytes.size());
    std::memcpy(buffer.get(), c.bytes.data(), c.bytes.size());
    FM_XMLNode root("was", nullptr);
    std::size_t error_offset = 7;
    int error_code = 0;
    EXPECT_EQ(root.LoadOwnedText(std::move(buffer), c.bytes.size(), &error_offset, &error_code), c.loads);
    EXPECT_EQ(error_code != 0, !c.loads);
    if (c.loads) EXPECT_EQ(error_offset, 0u);
    else EXPECT_LE(error_offset, c.bytes.size());
    EXPECT_EQ(Picture(root), c.picture);
  }
  FM_XMLNode root("was", nullptr);
  int error_code = 0;
  EXPECT_FALSE(root.LoadOwnedText(nullptr, 10, nullptr, &error_code));
  EXPECT_NE(error_code, 0);
  EXPECT_EQ(Picture(root), "<''>''</>");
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
