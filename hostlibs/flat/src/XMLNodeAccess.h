// The parts of the element class that work on whole trees: building a tree from pugixml's
// document and writing a tree out. Both walk iteratively, with an explicit stack, so the
// depth of a document never turns into depth of the call stack.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "NodeStorage.h"
#include "host/zqwflat.h"

namespace pugi {
class xml_node;
}

namespace zqwflat {
class LoadedDocument;
class XmlWriter;
}  // namespace zqwflat

struct FM_XMLNodeAccess {
  // Makes `target` the element `source` with everything below it. `target` must be clean;
  // `source` was parsed in place from the text `loaded` holds, in whose blocks the elements
  // below `target` are made.
  static void BuildTree(FM_XMLNode& target, const pugi::xml_node& source, zqwflat::LoadedDocument& loaded);
  // Makes `target` (clean) the root element of the text `loaded` holds in one pass over the
  // text, without pugixml's tree, when the document is made only of what the element writer
  // writes: processing instructions (the declaration) and white space around the root,
  // elements, attributes, and at most one piece of data per element, before its children.
  // The tree is the one BuildTree makes of pugixml's parse. Anything else (a comment, CDATA,
  // a doctype, data in pieces, any fault) leaves `target` clean and the text as it was, and
  // answers false: pugixml then reads it.
  // Whether every '|' of a text stands for a '"', as in the review module's stored form: the
  // load then makes the tree of the text with its bars turned into quotes.
  enum class Bars { kAsTheyAre, kQuotes };
  // With Bars::kQuotes the reader turns the bars of the tree's texts as it reads; a text it
  // gives back still holds every bar it held.
  static bool ReadDirect(FM_XMLNode& target, zqwflat::LoadedDocument& loaded, Bars bars);
  // Writes `root` and everything below it (not the declaration).
  static void WriteTree(const FM_XMLNode& root, zqwflat::XmlWriter& out, bool pretty, int indent);
  // Whether a load may take the one-pass reader (ReadDirect); the general path alone is
  // there to compare the two in tests.
  enum class Readers { kDirectWhereItCan, kGeneralOnly };
  // Loads `size` bytes of text into node; the shared body of Load and LoadFromFile.
  static bool LoadText(FM_XMLNode& node, const char* text, std::size_t size, std::size_t* error_offset, int* error_code,
                       Readers readers = Readers::kDirectWhereItCan, Bars bars = Bars::kAsTheyAre);
  // Loads the text `parsed` holds (`size` bytes and a terminator), parsing it in place; the
  // tree keeps it.
  static bool LoadParsed(FM_XMLNode& node, std::unique_ptr<char[]> parsed, std::size_t size, std::size_t* error_offset,
                         int* error_code, Readers readers = Readers::kDirectWhereItCan, Bars bars = Bars::kAsTheyAre);
  // LoadOwnedText's body, for either kind of text.
  static bool LoadOwned(FM_XMLNode& node, std::unique_ptr<char[]> text, std::size_t capacity, std::size_t* error_offset,
                        int* error_code, Bars bars);

  static zqwflat::NodeStorage& Of(const CObjArray& object) { return *object.storage_; }
  static bool IsElement(const CObjArray& object) { return object.storage_->kind == zqwflat::NodeKind::kElement; }
  // A new element with its storage in `room` (kElementWithStorageBytes, aligned for both),
  // which its maker gives back: the element's placement says how.
  static FM_XMLNode* MakeElementIn(void* room, zqwflat::NodePlacement placement);

  // Takes `object` into slot `index` of `array`, unless that would make an object held twice
  // or a cycle (an array that holds itself, directly or further down, would be freed twice).
  static bool Adopt(CObjArray& array, CObjArray* object, unsigned index);

 private:
  struct CopyScratch;
  static void CopyElement(FM_XMLNode& target, const pugi::xml_node& source, char* tag, const char* stretch_end,
                          bool pieces, CopyScratch& scratch);
};
