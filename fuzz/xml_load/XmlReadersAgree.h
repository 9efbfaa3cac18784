// The property that keeps Load's two readers one: whatever the bytes, the one-pass reader
// (where it takes a document) and pugixml's path make the same tree, answer the same and
// report the same fault. Shared by the XML fuzzer and the tests that replay its corpus.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "XMLNodeAccess.h"
#include "host/zqwflat.h"

namespace xml_readers {

// Tag, attributes in order, data and children of every element, in document order, with
// the depth of each; bytes outside printable ASCII as \xHH. Without recursion: the trees
// compared may be deep.
inline std::string Picture(const FM_XMLNode& root) {
  auto quoted = [](std::string& out, const char* text) {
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
  };
  std::string out;
  std::vector<std::pair<FM_XMLNode*, std::size_t>> pending{{const_cast<FM_XMLNode*>(&root), 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    out += std::to_string(depth) + "<";
    quoted(out, node->GetXmlTag());
    const char* name = nullptr;
    const char* value = nullptr;
    unsigned cursor = 0;
    for (bool more = node->GetAttribFirst(&name, &value, &cursor); more;
         more = node->GetAttribNext(&name, &value, &cursor)) {
      out += ' ';
      quoted(out, name);
      out += '=';
      quoted(out, value);
    }
    out += '>';
    quoted(out, node->GetData());
    out += '\n';
    std::vector<FM_XMLNode*> children;
    unsigned at = 0;
    for (FM_XMLNode* child = node->GetFirst(nullptr, nullptr, &at); child;
         child = node->GetNext(nullptr, nullptr, &at)) {
      children.push_back(child);
    }
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back({*child, depth + 1});
  }
  return out;
}

// Empty when both readers agree on the text (read up to its first zero byte), else both
// outcomes.
inline std::string Check(const char* data, std::size_t size) {
  const std::string text(data, size);
  const std::size_t length = std::strlen(text.c_str());
  struct Outcome {
    bool loaded;
    std::size_t offset;
    int code;
    std::string picture;
    std::string Describe() const {
      return (loaded ? "loaded" : "failed at " + std::to_string(offset) + " code " + std::to_string(code)) + "\n" +
             picture;
    }
  };
  auto read = [&](FM_XMLNodeAccess::Readers readers) {
    FM_XMLNode root;
    Outcome outcome{false, 0, 0, {}};
    outcome.loaded = FM_XMLNodeAccess::LoadText(root, text.c_str(), length, &outcome.offset, &outcome.code, readers);
    outcome.picture = Picture(root);
    return outcome;
  };
  const Outcome either = read(FM_XMLNodeAccess::Readers::kDirectWhereItCan);
  const Outcome general = read(FM_XMLNodeAccess::Readers::kGeneralOnly);
  if (either.loaded == general.loaded && either.offset == general.offset && either.code == general.code &&
      either.picture == general.picture) {
    return {};
  }
  return "the readers differ on: " + text.substr(0, length) + "\none-pass where it can: " + either.Describe() +
         "\npugixml only: " + general.Describe();
}

}  // namespace xml_readers
