// A readable picture of an element tree: tag, attributes in order, data, then the children,
// each element closed by "</>"; every byte outside printable ASCII shown as \xHH. Two trees
// are equal when their pictures are. Made without recursion: the trees pictured may be deep.
// Shared by the XML fuzzer and the element tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/zqwflat.h"

namespace xml_picture {

inline void AppendQuoted(std::string& out, const char* text) {
  out += '\'';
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
  out += '\'';
}

inline std::string Picture(const FM_XMLNode& root) {
  struct Open {
    std::vector<FM_XMLNode*> children;
    std::size_t next = 0;
  };
  std::string out;
  std::vector<Open> open;
  auto start = [&](FM_XMLNode& node) {
    out += '<';
    AppendQuoted(out, node.GetXmlTag());
    const char* name = nullptr;
    const char* value = nullptr;
    unsigned cursor = 0;
    for (bool more = node.GetAttribFirst(&name, &value, &cursor); more;
         more = node.GetAttribNext(&name, &value, &cursor)) {
      out += ' ';
      AppendQuoted(out, name);
      out += '=';
      AppendQuoted(out, value);
    }
    out += '>';
    AppendQuoted(out, node.GetData());
    Open element;
    unsigned at = 0;
    for (FM_XMLNode* child = node.GetFirst(nullptr, nullptr, &at); child; child = node.GetNext(nullptr, nullptr, &at))
      element.children.push_back(child);
    open.push_back(std::move(element));
  };
  start(const_cast<FM_XMLNode&>(root));
  while (!open.empty()) {
    Open& innermost = open.back();
    if (innermost.next == innermost.children.size()) {
      out += "</>";
      open.pop_back();
    } else {
      start(*innermost.children[innermost.next++]);
    }
  }
  return out;
}

}  // namespace xml_picture
