// Reading a document into elements. pugixml parses; the tree is then copied into elements,
// each with one block holding all of its texts, so loading costs few allocations per
// element. The parse is as permissive as pugixml allows and touches nothing: no end-of-line
// or attribute white-space normalisation and no reference expansion, which the decoder does
// itself so that every byte the writer escaped comes back exactly and bytes 128-255 pass
// through as the Latin-1 characters the declaration says they are. On malformed input
// pugixml keeps what it read before the fault, and so does the tree.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "XMLNodeAccess.h"
#include "XmlTextDecoder.h"
#include "host/zqwflat.h"

namespace {

constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// Error code of a text that holds no element at all (pugixml reports it as a status).
constexpr int kNoElement = pugi::status_no_document_element;

pugi::xml_node ElementFrom(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

struct RawAttribute {
  const char* name;
  std::size_t name_size;
  const char* value;
  std::size_t value_size;
};

}  // namespace

// Reused between the elements of one load, so that copying an element allocates only what
// the element keeps.
struct FM_XMLNodeAccess::CopyScratch {
  std::vector<RawAttribute> raw_attributes;
  std::unordered_set<std::string_view> seen_names;
};


// The copier needs the element's protected types; it receives them from the friend.
void FM_XMLNodeAccess::BuildTree(FM_XMLNode& target, const pugi::xml_node& source) {
  CopyScratch scratch;
  auto copy = [&scratch](FM_XMLNode& element, const pugi::xml_node& from) {
    CopyElement(element, from, scratch);
    std::size_t children = 0;
    for (pugi::xml_node child = ElementFrom(from.first_child()); child; child = ElementFrom(child.next_sibling())) {
      ++children;
    }
    element.items_.reserve(children);
  };

  copy(target, source);
  pugi::xml_node at = source;
  FM_XMLNode* element = &target;
  pugi::xml_node next = ElementFrom(source.first_child());
  for (;;) {
    if (next) {
      auto child = std::make_unique<FM_XMLNode>();
      child->parent_ = element;
      copy(*child, next);
      FM_XMLNode* const made = child.get();
      element->items_.push_back(std::move(child));
      at = next;
      element = made;
      next = ElementFrom(at.first_child());
      continue;
    }
    // Everything below `at` is done: go on with its next sibling, climbing as far as needed.
    while (at != source) {
      const pugi::xml_node sibling = ElementFrom(at.next_sibling());
      at = at.parent();
      element = static_cast<FM_XMLNode*>(element->parent_);
      if (sibling) {
        next = sibling;
        break;
      }
    }
    if (!next) break;
  }
}

// Measures the element's texts as pugixml left them, then decodes them all into one block.
void FM_XMLNodeAccess::CopyElement(FM_XMLNode& target, const pugi::xml_node& source, CopyScratch& scratch) {
  FM_XMLNode::Text& tag = target.tag_;
  std::vector<FM_XMLNode::Attribute>& attributes = target.attributes_;
  const char* const raw_tag = source.name();
  const std::size_t tag_size = std::strlen(raw_tag);
  std::size_t total = tag_size + 1;

  scratch.raw_attributes.clear();
  for (pugi::xml_attribute attribute = source.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    RawAttribute raw{attribute.name(), 0, attribute.value(), 0};
    raw.name_size = std::strlen(raw.name);
    raw.value_size = std::strlen(raw.value);
    total += raw.name_size + raw.value_size + 2;
    scratch.raw_attributes.push_back(raw);
  }

  // The element's data: the text pugixml kept with the element itself, then every text and
  // CDATA section among its children, in order. Only text holds references.
  const char* const embedded = source.value();
  const std::size_t embedded_size = std::strlen(embedded);
  std::size_t data_size = embedded_size;
  bool has_text_children = false;
  for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      data_size += std::strlen(child.value());
      has_text_children = true;
    }
  }
  total += data_size + 1;

  auto texts = std::make_unique_for_overwrite<char[]>(total);
  char* out = texts.get();

  char* const tag_start = out;
  out = zqwflat::DecodeName(raw_tag, tag_size, out);
  *out++ = '\0';
  tag.Borrow(tag_start);

  attributes.reserve(scratch.raw_attributes.size());
  scratch.seen_names.clear();
  for (const RawAttribute& raw : scratch.raw_attributes) {
    char* const name_start = out;
    out = zqwflat::DecodeName(raw.name, raw.name_size, out);
    *out++ = '\0';
    // A name given twice makes no well-formed element; the first one is the one read.
    if (IsDuplicate(attributes, name_start, scratch)) {
      out = name_start;
      continue;
    }
    char* const value_start = out;
    out = zqwflat::DecodeCharacterData(raw.value, raw.value_size, out);
    *out++ = '\0';
    FM_XMLNode::Attribute attribute;
    attribute.name.Borrow(name_start);
    attribute.value.Borrow(value_start);
    attributes.push_back(std::move(attribute));
  }

  char* const data_start = out;
  out = zqwflat::DecodeCharacterData(embedded, embedded_size, out);
  if (has_text_children) {
    for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling()) {
      const char* const value = child.value();
      if (child.type() == pugi::node_pcdata) {
        out = zqwflat::DecodeCharacterData(value, std::strlen(value), out);
      } else if (child.type() == pugi::node_cdata) {
        const std::size_t size = std::strlen(value);
        std::memcpy(out, value, size);
        out += size;
      }
    }
  }
  *out = '\0';
  target.data_.Borrow(data_start);
  target.loaded_texts_ = std::move(texts);
}

bool FM_XMLNodeAccess::IsDuplicate(const std::vector<FM_XMLNode::Attribute>& attributes, const char* name,
                                   CopyScratch& scratch) {
  // Elements carry a handful of attributes; a hash set only pays once there are many.
  constexpr std::size_t kLinearLimit = 16;
  if (attributes.size() < kLinearLimit) {
    for (const FM_XMLNode::Attribute& attribute : attributes) {
      if (std::strcmp(attribute.name.c_str(), name) == 0) return true;
    }
    return false;
  }
  if (scratch.seen_names.empty()) {
    for (const FM_XMLNode::Attribute& attribute : attributes) scratch.seen_names.insert(attribute.name.c_str());
  }
  return !scratch.seen_names.insert(name).second;
}

bool FM_XMLNodeAccess::LoadText(FM_XMLNode& node, const char* text, std::size_t size, std::size_t* error_offset,
                                int* error_code) {
  node.FM_XMLNode::Clean();
  node.tag_.Assign(nullptr);
  node.loaded_texts_.reset();

  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text, size, kParseOptions, pugi::encoding_utf8);
  const pugi::xml_node root = ElementFrom(document.first_child());
  if (root) BuildTree(node, root);

  if (result && root) return true;
  *error_offset = result ? size : static_cast<std::size_t>(result.offset) < size ? static_cast<std::size_t>(result.offset) : size;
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
