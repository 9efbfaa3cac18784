// Reading a document into elements. A document made only of what the element writer writes
// is read in one pass that makes the elements as it goes (XmlDirectRead.cpp); any other goes
// to pugixml, which parses the text in place, and one walk over its tree then makes the
// elements. Either way the elements point into the parsed text instead of copying their
// texts and lie, with their lists of children, in a few blocks the tree keeps
// (LoadedDocument.h), so loading costs a handful of allocations whatever the size of the
// document. The parse is as permissive as pugixml allows and touches nothing: no end-of-line
// or attribute white-space normalisation and no reference expansion, which the decoder does
// itself so that every byte the writer escaped comes back exactly and bytes 128-255 pass
// through as the Latin-1 characters the declaration says they are. On malformed input
// pugixml keeps what it read before the fault, and so does the tree.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "AttributeNameFilter.h"
#include "LoadedDocument.h"
#include "XMLNodeAccess.h"
#include "XmlTextDecoder.h"
#include "host/zqwflat.h"

namespace {

constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// Error code of a text that holds no element at all (pugixml reports it as a status).
constexpr int kNoElement = pugi::status_no_document_element;

pugi::xml_node ElementFrom(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

}  // namespace

// The positions of one kind of mark in the parsed text, to tell whether a stretch of it
// holds any. Almost every element of a document has nothing to decode, and this way its
// texts are not even scanned: only elements whose stretch holds a mark are.
class MarkIndex {
 public:
  void Add(const char* mark) { marks_.push_back(mark); }
  // Stretches are asked for in document order, so a cursor moving forward answers in
  // constant time; a stretch further back starts the search again.
  bool AnyIn(const char* from, const char* to) {
    if (next_ > 0 && marks_[next_ - 1] >= from) next_ = 0;
    while (next_ < marks_.size() && marks_[next_] < from) ++next_;
    return next_ < marks_.size() && marks_[next_] < to;
  }

 private:
  std::vector<const char*> marks_;  // ascending
  std::size_t next_ = 0;            // first mark not before the last stretch asked for
};

// What one load keeps between elements, so that an element allocates only what it keeps.
struct FM_XMLNodeAccess::CopyScratch {
  const char* parsed_begin = nullptr;  // the parsed text, terminator included
  const char* parsed_end = nullptr;
  MarkIndex references;     // every '&'
  MarkIndex encoded_names;  // every "_x"
  zqwflat::AttributeNameFilter names;
  std::string data;

  // Where the readable bytes around `text` end. pugixml's texts lie in the parsed text,
  // except shared empty ones.
  const char* LimitOf(const char* text) const {
    if (text >= parsed_begin && text < parsed_end) return parsed_end;
    return text + std::strlen(text) + 1;
  }
};

namespace {

// An element of pugixml's tree still to be copied, with the element its copy goes below.
struct PendingElement {
  pugi::xml_node source;
  char* name;
  FM_XMLNode* parent;
};

}  // namespace

// One walk over pugixml's tree in document order, with an explicit stack. pugixml lives in
// a library of its own, so every question asked of its tree is a call: each element's
// children are looked at once, and the end of a list is told by what pugixml answers for
// the null node (type node_null, name "") instead of asking again.
void FM_XMLNodeAccess::BuildTree(FM_XMLNode& target, const pugi::xml_node& source, zqwflat::LoadedDocument& loaded) {
  char* const parsed = loaded.text();
  const std::size_t parsed_size = loaded.size();
  CopyScratch scratch;
  scratch.parsed_begin = parsed;
  scratch.parsed_end = parsed + parsed_size;
  // pugixml leaves every byte where it was (it only ends texts with zeros), so the marks
  // found here are where the texts hold them.
  for (const char* at = parsed; (at = static_cast<const char*>(std::memchr(at, '&', parsed + parsed_size - at)));) {
    scratch.references.Add(at++);
  }
  for (const char* at = parsed; (at = static_cast<const char*>(std::memchr(at, '_', parsed + parsed_size - at)));) {
    if (at[1] == 'x') scratch.encoded_names.Add(at);
    ++at;
  }

  std::vector<PendingElement> pending;
  pending.reserve(64);
  pending.push_back({source, const_cast<char*>(source.name()), nullptr});
  while (!pending.empty()) {
    const PendingElement at = pending.back();
    pending.pop_back();
    FM_XMLNode* element = &target;
    if (at.parent != nullptr) {
      // The parent's list has room for all its children: appending cannot throw, so the
      // element never lies in a block without being held.
      element = MakeElementIn(loaded.Room(zqwflat::kElementWithStorageBytes), zqwflat::NodePlacement::kLoadedBlock);
      Of(*element).parent = at.parent;
      Of(*at.parent).items.push_back(std::unique_ptr<CObjArray>(element));
    }
    // The children go on the stack first child on top, so they are copied in order, each
    // after the subtree of the one before.
    const std::size_t first_child = pending.size();
    bool pieces = false;
    for (pugi::xml_node child = at.source.first_child();; child = child.next_sibling()) {
      const pugi::xml_node_type type = child.type();
      if (type == pugi::node_null) break;
      if (type == pugi::node_element) {
        pending.push_back({child, const_cast<char*>(child.name()), element});
      } else if (type == pugi::node_pcdata || type == pugi::node_cdata) {
        pieces = true;
      }
    }
    const std::size_t children = pending.size() - first_child;
    if (children > 0) {
      std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first_child), pending.end());
      using Item = zqwflat::ItemList::Item;
      Of(*element).items.LendRoom(loaded.Room(children * sizeof(Item)), children);
    }
    // An element's own texts lie between its name and the name of the element that follows
    // it in document order, which is now on top of the stack (text after its children is
    // read apart, see CopyElement).
    const char* const stretch_end = pending.empty() ? scratch.parsed_end : pending.back().name;
    CopyElement(*element, at.source, at.name, stretch_end, pieces, scratch);
  }
}

// The texts pugixml hands out lie in the parsed text, which the target's tree keeps; they
// are decoded where they are and the element points at them. `stretch_end` ends the stretch
// of the parsed text that holds the element's own texts; `pieces` tells that text or CDATA
// sections stand among its children.
void FM_XMLNodeAccess::CopyElement(FM_XMLNode& target, const pugi::xml_node& source, char* tag, const char* stretch_end,
                                   bool pieces, CopyScratch& scratch) {
  zqwflat::NodeStorage& made = Of(target);
  const bool names_encoded = scratch.encoded_names.AnyIn(tag, stretch_end);
  const bool has_references = scratch.references.AnyIn(tag, stretch_end);
  if (names_encoded) zqwflat::DecodeNameInPlace(tag, scratch.LimitOf(tag));
  made.tag.Borrow(tag);

  scratch.names.StartElement();
  for (pugi::xml_attribute attribute = source.first_attribute();; attribute = attribute.next_attribute()) {
    // Parsed names are never empty; the null attribute's is.
    char* const name = const_cast<char*>(attribute.name());
    if (*name == '\0') break;
    if (names_encoded) zqwflat::DecodeNameInPlace(name, scratch.LimitOf(name));
    if (scratch.names.IsRepeat(made.attributes, made.attributes.size(), name)) continue;
    char* const value = const_cast<char*>(attribute.value());
    if (has_references) zqwflat::DecodeCharacterDataInPlace(value, scratch.LimitOf(value));
    made.attributes.AppendBorrowed(name, value);
  }

  // The element's data: the text pugixml kept with the element itself, then every text and
  // CDATA section among its children, in order. Only text holds references. Data in one
  // piece, the common case, stays where it is; pieces are joined in a text of its own.
  char* const embedded = const_cast<char*>(source.value());
  if (!pieces) {
    if (*embedded != '\0') {  // pugixml's empty value is shared and read-only
      if (has_references) zqwflat::DecodeCharacterDataInPlace(embedded, scratch.LimitOf(embedded));
      made.data.Borrow(embedded);
    }
    return;
  }
  scratch.data.clear();
  zqwflat::AppendDecodedCharacterData(embedded, scratch.data);
  for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata) {
      zqwflat::AppendDecodedCharacterData(child.value(), scratch.data);
    } else if (child.type() == pugi::node_cdata) {
      scratch.data.append(child.value());
    }
  }
  made.data.Assign(scratch.data.c_str());
}

namespace {

// Every '|' of the text up to `end` turned into '"', in whole blocks of a fixed size with a
// branch-free body, which the compiler turns into a few vector instructions.
void TurnBarsIntoQuotes(char* text, const char* end) {
  const std::size_t length = static_cast<std::size_t>(end - text);
  constexpr std::size_t kBlock = 32;
  std::size_t i = 0;
  for (; i + kBlock <= length; i += kBlock) {
    char* const block = text + i;
    for (std::size_t j = 0; j < kBlock; ++j) block[j] = block[j] == '|' ? '"' : block[j];
  }
  for (; i < length; ++i) text[i] = text[i] == '|' ? '"' : text[i];
}

}  // namespace

bool FM_XMLNodeAccess::LoadText(FM_XMLNode& node, const char* text, std::size_t size, std::size_t* error_offset,
                                int* error_code, Readers readers, Bars bars) {
  // pugixml parses a copy of the text in place; the tree keeps that copy, whose parts are
  // its texts. The terminator is parsed too, so a text cut short keeps its last byte. The
  // copy is made before the element lets go of what it held: the text may be part of it.
  auto parsed = std::make_unique_for_overwrite<char[]>(size + 1);
  std::memcpy(parsed.get(), text, size);
  parsed[size] = '\0';
  return LoadParsed(node, std::move(parsed), size, error_offset, error_code, readers, bars);
}

bool FM_XMLNodeAccess::LoadParsed(FM_XMLNode& node, std::unique_ptr<char[]> parsed, std::size_t size,
                                  std::size_t* error_offset, int* error_code, Readers readers, Bars bars) {
  node.FM_XMLNode::Clean();
  node.CObjArray::Cleanup();  // whatever a derived Cleanup left
  zqwflat::NodeStorage& storage = Of(node);
  storage.tag.Assign(nullptr);
  storage.items.DropRoom();  // it may lie in the blocks let go of here
  storage.loaded.reset();

  // Held before the first element is made in it, so that whatever happens the elements are
  // freed before their blocks.
  storage.loaded = std::make_unique<zqwflat::LoadedDocument>(std::move(parsed), size + 1);
  if (readers == Readers::kDirectWhereItCan && ReadDirect(node, *storage.loaded, bars)) return true;
  char* const text = storage.loaded->text();
  if (bars == Bars::kQuotes) TurnBarsIntoQuotes(text, text + size);
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer_inplace(text, size + 1, kParseOptions, pugi::encoding_utf8);
  const pugi::xml_node root = ElementFrom(document.first_child());
  if (root) {
    BuildTree(node, root, *storage.loaded);
  } else {
    storage.loaded.reset();
  }

  if (result && root) return true;
  *error_offset = result                                           ? size
                  : static_cast<std::size_t>(result.offset) < size ? static_cast<std::size_t>(result.offset)
                                                                   : size;
  *error_code = result ? kNoElement : static_cast<int>(result.status);
  return false;
}

bool FM_XMLNode::Load(const char* text, const char** error_at, int* error_code) {
  if (error_at != nullptr) *error_at = nullptr;
  if (error_code != nullptr) *error_code = 0;
  std::size_t offset = 0;
  int code = 0;
  bool loaded = false;
  if (text == nullptr) {
    FM_XMLNodeAccess::LoadText(*this, "", 0, &offset, &code);
  } else {
    loaded = FM_XMLNodeAccess::LoadText(*this, text, std::strlen(text), &offset, &code);
  }
  if (!loaded) {
    if (error_at != nullptr && text != nullptr) *error_at = text + offset;
    if (error_code != nullptr) *error_code = code != 0 ? code : kNoElement;
  }
  return loaded;
}

bool FM_XMLNode::LoadOwnedText(std::unique_ptr<char[]> text, std::size_t capacity, std::size_t* error_offset,
                               int* error_code) {
  return FM_XMLNodeAccess::LoadOwned(*this, std::move(text), capacity, error_offset, error_code,
                                     FM_XMLNodeAccess::Bars::kAsTheyAre);
}

bool FM_XMLNode::LoadOwnedTextBarsAsQuotes(std::unique_ptr<char[]> text, std::size_t capacity,
                                           std::size_t* error_offset, int* error_code) {
  return FM_XMLNodeAccess::LoadOwned(*this, std::move(text), capacity, error_offset, error_code,
                                     FM_XMLNodeAccess::Bars::kQuotes);
}

bool FM_XMLNodeAccess::LoadOwned(FM_XMLNode& node, std::unique_ptr<char[]> text, std::size_t capacity,
                                 std::size_t* error_offset, int* error_code, Bars bars) {
  if (error_offset != nullptr) *error_offset = 0;
  if (error_code != nullptr) *error_code = 0;
  std::size_t offset = 0;
  int code = 0;
  bool loaded = false;
  if (text == nullptr || capacity == 0) {
    loaded = LoadText(node, "", 0, &offset, &code);
  } else {
    const void* const terminator = std::memchr(text.get(), '\0', capacity);
    std::size_t size = terminator != nullptr
                           ? static_cast<std::size_t>(static_cast<const char*>(terminator) - text.get())
                           : capacity - 1;
    text[size] = '\0';
    // Keeping a large buffer for a short text would cost more memory than the copy costs time.
    if (size < capacity / 2) {
      loaded = LoadText(node, text.get(), size, &offset, &code, Readers::kDirectWhereItCan, bars);
    } else {
      loaded = LoadParsed(node, std::move(text), size, &offset, &code, Readers::kDirectWhereItCan, bars);
    }
  }
  if (!loaded) {
    if (error_offset != nullptr) *error_offset = offset;
    if (error_code != nullptr) *error_code = code != 0 ? code : kNoElement;
  }
  return loaded;
}

bool FM_XMLNode::LoadFromFile(const char* path, const char** error_at, int* error_code) {
  if (error_at != nullptr) *error_at = nullptr;
  if (error_code != nullptr) *error_code = 0;
  std::string text;
  bool readable = false;
  if (path != nullptr) {
    std::ifstream file(path, std::ios::binary);
    if (file) {
      text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      readable = !file.bad();
    }
  }
  if (!readable) {
    Clean();
    SetXmlTag(nullptr);
    if (error_code != nullptr) *error_code = pugi::status_file_not_found;
    return false;
  }
  // Element texts end at a zero byte, so the document does too.
  text.resize(std::strlen(text.c_str()));
  std::size_t offset = 0;
  int code = 0;
  const bool loaded = FM_XMLNodeAccess::LoadText(*this, text.data(), text.size(), &offset, &code);
  // The position would point into the file's text, which is gone once this returns.
  if (!loaded && error_code != nullptr) *error_code = code;
  return loaded;
}
