// Every 8-bit text must come back from Serialize and Load exactly, in tag names, attribute
// names, attribute values and data, and what is written must be a well-formed document.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include <pugixml.hpp>

#include "XmlTestSupport.h"

namespace {

// Well-formed for a strict reader: pugixml with its default options and its own encoding
// detection (it reads the declaration's ISO-8859-1).
void ExpectWellFormed(const std::string& text) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  EXPECT_TRUE(result) << result.description() << " at " << result.offset << " in " << text;
}

// The raw double quotes of a written document: the declaration's four and two per attribute.
int RawQuotes(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '"')); }

int AttributeCount(const FM_XMLNode& node) {
  int count = 0;
  unsigned cursor = 0;
  for (bool more = node.GetAttribFirst(nullptr, nullptr, &cursor); more;
       more = node.GetAttribNext(nullptr, nullptr, &cursor)) {
    ++count;
  }
  return count;
}

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

struct Where {
  const char* name;
  void (*put)(FM_XMLNode& root, const std::string& text);
};

const Where kPlaces[] = {
    {"tag", [](FM_XMLNode& root, const std::string& text) { root.MakeChildEnd(text.c_str(), nullptr); }},
    {"attribute name", [](FM_XMLNode& root, const std::string& text) { root.SetAttrib(text.c_str(), "v"); }},
    {"attribute value", [](FM_XMLNode& root, const std::string& text) { root.SetAttrib("a", text.c_str()); }},
    {"data", [](FM_XMLNode& root, const std::string& text) { root.SetData(text.c_str()); }},
    {"data beside a child",
     [](FM_XMLNode& root, const std::string& text) {
       root.SetData(text.c_str());
       root.MakeChildEnd("c", nullptr);
     }},
};

TEST(XMLEscaping, EveryByteAloneAndInContextRoundTripsEverywhere) {
  for (const Where& place : kPlaces) {
    for (int value = 1; value <= 255; ++value) {
      for (const std::string& text : {Byte(value), "x" + Byte(value) + "y", Byte(value) + Byte(value) + "x"}) {
        FM_XMLNode root("r", nullptr);
        place.put(root, text);
        const std::string written = Serialized(root);
        SCOPED_TRACE(std::string(place.name) + " byte " + std::to_string(value) + ": " + written);
        ExpectWellFormed(written);
        EXPECT_EQ(RawQuotes(written), 4 + 2 * AttributeCount(root));
        EXPECT_EQ(PictureAfterRoundTrip(root), Picture(root));
        EXPECT_EQ(PictureAfterRoundTrip(root, true), Picture(root));
      }
    }
  }
}

TEST(XMLEscaping, TextsThatLookLikeEscapesComeBackLiterally) {
  const std::string cases[] = {
      "_x0041_", "_x",   "_x_",   "a_x005F_b", "&amp;", "&#65;",  "&#xE001;", "&lt;&gt;",
      "]]>",     "<!--", "<?x?>", "&",         "&;",    "&#;",    "&#x;",     "&#99999999999;",
      " ",       "\t",   "\n",    "\r\n",      "  x  ", "a\r\nb", "|",        "\"|\"",
      "xml",     "1abc", "-",     ".",         "\xb7",  "a:b",    "\xff\xfe", "",
  };
  for (const Where& place : kPlaces) {
    for (const std::string& text : cases) {
      FM_XMLNode root("r", nullptr);
      place.put(root, text);
      const std::string written = Serialized(root);
      SCOPED_TRACE(std::string(place.name) + " [" + text + "]: " + written);
      ExpectWellFormed(written);
      EXPECT_EQ(PictureAfterRoundTrip(root), Picture(root));
    }
  }
}

TEST(XMLEscaping, AttributeValuesSurviveTheStoresQuoteToBarSubstitution) {
  // The store turns every double quote into a bar and back; only delimiters may be quotes,
  // and a bar in a value must not come back as a quote that ends the value.
  FM_XMLNode root("cli", nullptr);
  FM_XMLNode* form = root.MakeChildEnd("form", nullptr);
  form->SetAttrib("id", "say \"hi\" | bye");
  form->SetAttrib("user", "|");
  const std::string stored = ThroughBarSubstitution(Serialized(root));
  FM_XMLNode read;
  ASSERT_TRUE(read.Load(stored.c_str(), nullptr, nullptr));
  EXPECT_EQ(Picture(read), Picture(root));
}

TEST(XMLEscaping, DataQuotesSurviveAndDataBarsReadBackAsQuotes) {
  // The documented behaviour of a note: a quote survives, a bar comes back as a quote.
  FM_XMLNode root("cli", nullptr);
  root.MakeChildEnd("field", "a \"quoted\" | note");
  const std::string stored = ThroughBarSubstitution(Serialized(root));
  FM_XMLNode read;
  ASSERT_TRUE(read.Load(stored.c_str(), nullptr, nullptr));
  EXPECT_STREQ(read.GetFirst("field", nullptr, nullptr)->GetData(), "a \"quoted\" \" note");
}

TEST(XMLEscaping, WritesLatin1RawAndControlsAsPrivateUseReferences) {
  FM_XMLNode root("r\xe9", nullptr);
  root.SetAttrib("v", "\xe9\x01\t");
  root.SetData("\xff\x1f\r");
  EXPECT_EQ(
      Serialized(root),
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<r\xe9 v=\"\xe9&#xE001;&#9;\">\xff&#xE01F;&#13;</r\xe9>");
}

TEST(XMLEscaping, RandomTreesOfRandomTextsRoundTrip) {
  std::mt19937 random(20250305);
  auto text = [&random](int longest) {
    std::string out(std::uniform_int_distribution<int>(0, longest)(random), 'x');
    for (char& c : out) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    return out;
  };
  for (int round = 0; round < 300; ++round) {
    FM_XMLNode root(text(6).c_str(), nullptr);
    std::vector<FM_XMLNode*> elements{&root};
    const int count = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < count; ++i) {
      FM_XMLNode* parent = elements[std::uniform_int_distribution<std::size_t>(0, elements.size() - 1)(random)];
      // Bars in data come back from the store as quotes, by design; leave them out here.
      std::string data = random() % 2 ? text(20) : std::string();
      std::replace(data.begin(), data.end(), '|', '"');
      FM_XMLNode* child = parent->MakeChildEnd(text(8).c_str(), data.c_str());
      for (int a = std::uniform_int_distribution<int>(0, 4)(random); a > 0; --a) {
        child->SetAttrib(text(5).c_str(), text(12).c_str());
      }
      elements.push_back(child);
    }
    const std::string written = Serialized(root);
    SCOPED_TRACE(written);
    ExpectWellFormed(written);
    EXPECT_EQ(PictureAfterRoundTrip(root), Picture(root));
    EXPECT_EQ(PictureAfterRoundTrip(root, true), Picture(root));
    FM_XMLNode through_store;
    through_store.Load(ThroughBarSubstitution(written).c_str(), nullptr, nullptr);
    EXPECT_EQ(Picture(through_store), Picture(root));
  }
}

}  // namespace
