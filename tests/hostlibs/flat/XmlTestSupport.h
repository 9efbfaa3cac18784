// Helpers of the XML element tests: writing a tree to a string and comparing trees.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ReviewDocumentText.h"
#include "XmlRoundTripCheck.h"
#include "host/zqwflat.h"

using xml_round_trip::Serialized;

// A readable picture of a tree: tag, attributes in order, data and children, with every
// byte outside printable ASCII shown as \xHH, so two trees are equal when their pictures are.
inline std::string Picture(const FM_XMLNode& node) {
  auto quoted = [](const char* text) {
    std::string out = "'";
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte; ++byte) {
      if (*byte < 32 || *byte > 126 || *byte == '\\' || *byte == '\'') {
        static const char hex[] = "0123456789ABCDEF";
        out += "\\x";
        out += hex[*byte >> 4];
        out += hex[*byte & 15];
      } else {
        out += static_cast<char>(*byte);
      }
    }
    return out + "'";
  };
  std::string out = "<" + quoted(node.GetXmlTag());
  const char* name = nullptr;
  const char* value = nullptr;
  unsigned cursor = 0;
  for (bool more = node.GetAttribFirst(&name, &value, &cursor); more;
       more = node.GetAttribNext(&name, &value, &cursor)) {
    out += " " + quoted(name) + "=" + quoted(value);
  }
  out += ">" + quoted(node.GetData());
  FM_XMLNode& mutable_node = const_cast<FM_XMLNode&>(node);
  unsigned children = 0;
  for (FM_XMLNode* child = mutable_node.GetFirst(nullptr, nullptr, &children); child;
       child = mutable_node.GetNext(nullptr, nullptr, &children)) {
    out += Picture(*child);
  }
  return out + "</>";
}

// Serialises `node` and loads the text into a fresh tree.
inline std::string PictureAfterRoundTrip(const FM_XMLNode& node, bool pretty = false) {
  FM_XMLNode copy;
  copy.Load(Serialized(node, pretty, 2).c_str(), nullptr, nullptr);
  return Picture(copy);
}

// The text with the store's substitution applied both ways: every double quote to a bar on
// writing, every bar back to a double quote on reading.
inline std::string ThroughBarSubstitution(std::string text) {
  return review_text::Quotes(review_text::Bars(std::move(text)));
}
