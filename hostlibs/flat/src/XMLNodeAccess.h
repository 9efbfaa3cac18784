// The parts of the element class that work on whole trees: building a tree from pugixml's
// document and writing a tree out. Both walk iteratively, with an explicit stack, so the
// depth of a document never turns into depth of the call stack.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/zqwflat.h"

namespace pugi {
class xml_node;
}

namespace zqwflat {
class XmlWriter;
}

struct FM_XMLNodeAccess {
  // Makes `target` the element `source` with everything below it. `target` must be clean,
  // and keep the text `source` was parsed in place from (`parsed_size` bytes at `parsed`,
  // terminator included) as long as the tree lives.
  static void BuildTree(FM_XMLNode& target, const pugi::xml_node& source, const char* parsed, std::size_t parsed_size);
  // Writes `root` and everything below it (not the declaration).
  static void WriteTree(const FM_XMLNode& root, zqwflat::XmlWriter& out, bool pretty, int indent);
  // Loads `size` bytes of text into node; the shared body of Load and LoadFromFile.
  static bool LoadText(FM_XMLNode& node, const char* text, std::size_t size, std::size_t* error_offset, int* error_code);

  static bool IsElement(const CObjArray& object) { return object.kind_ == CObjArray::Kind::kElement; }

 private:
  struct CopyScratch;
  static void CopyElement(FM_XMLNode& target, const pugi::xml_node& source, const char* stretch_end,
                          CopyScratch& scratch);
  static bool IsDuplicate(const FM_XMLNode::AttributeList& attributes, const char* name, CopyScratch& scratch);
};
