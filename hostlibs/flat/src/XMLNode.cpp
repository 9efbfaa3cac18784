// The element class's own operations: tag, data, attributes and children. Children are the
// objects of the underlying array, so an element's by-index and by-tag walks see one list.
#include <cstring>
#include <utility>

#include "LoadedDocument.h"
#include "XMLNodeAccess.h"
#include "host/zqwflat.h"

void FM_XMLNode::Text::Assign(const char* text) {
  if (text == nullptr || *text == '\0') {
    Release();
    return;
  }
  // Copy before releasing: the new text may be this text's own bytes.
  const std::size_t size = std::strlen(text) + 1;
  char* const copy = new char[size];
  std::memcpy(copy, text, size);
  Release();
  bytes_ = copy;
  owned_ = true;
}

FM_XMLNode::Attribute& FM_XMLNode::AttributeList::Append() {
  if (size_ >= kInline) {
    more_.emplace_back();
    ++size_;
    return more_.back();
  }
  return *new (Slot(size_++)) Attribute();
}

void FM_XMLNode::AttributeList::Erase(unsigned index) {
  if (index >= size_) return;
  for (unsigned at = index; at + 1 < size_; ++at) (*this)[at] = std::move((*this)[at + 1]);
  --size_;
  if (size_ >= kInline) {
    more_.pop_back();
  } else {
    Inline()[size_].~Attribute();
  }
}

void FM_XMLNode::AttributeList::Clear() {
  more_.clear();
  for (unsigned at = size_ < kInline ? size_ : kInline; at > 0; --at) Inline()[at - 1].~Attribute();
  size_ = 0;
}

FM_XMLNode::FM_XMLNode() { kind_ = Kind::kElement; }

FM_XMLNode::FM_XMLNode(const char* tag, FM_XMLNode* parent) {
  kind_ = Kind::kElement;
  tag_.Assign(tag);
  parent_ = parent;
}

FM_XMLNode::~FM_XMLNode() {
  // Children first: they may lie in this element's blocks, and their texts in its text.
  CObjArray::Cleanup();
}

void FM_XMLNode::operator delete(FM_XMLNode* element, std::destroying_delete_t) {
  // A class derived from the element may not begin where the element does.
  void* const allocation = dynamic_cast<void*>(element);
  const bool in_loaded_block = element->in_loaded_block_;
  element->~FM_XMLNode();
  if (!in_loaded_block) ::operator delete(allocation);
}

void FM_XMLNode::Clean() {
  Cleanup();
  attributes_.Clear();
  data_.Assign(nullptr);
  // With the children gone nothing lies in the blocks of a loaded tree any more; only its
  // text stays, which the tag may point into.
  if (loaded_ != nullptr && items_.empty()) {
    items_.DropRoom();
    loaded_->ReleaseBlocks();
  }
}

const char* FM_XMLNode::GetXmlTag() const { return tag_.c_str(); }

void FM_XMLNode::SetXmlTag(const char* tag) { tag_.Assign(tag); }

FM_XMLNode* FM_XMLNode::MakeChildEnd(const char* tag, const char* data) { return MakeChildAfter(tag, nullptr, data); }

FM_XMLNode* FM_XMLNode::MakeChildAfter(const char* tag, FM_XMLNode* sibling, const char* data) {
  std::size_t index = items_.size();
  if (sibling != nullptr) {
    const int found = Find(sibling);
    if (found < 0) return nullptr;
    index = static_cast<std::size_t>(found) + 1;
  }
  auto child = std::make_unique<FM_XMLNode>(tag, this);
  child->data_.Assign(data);
  FM_XMLNode* const made = child.get();
  items_.insert(index, std::move(child));
  return made;
}

FM_XMLNode* FM_XMLNode::MakeChildBefore(const char* tag, FM_XMLNode* sibling, const char* data) {
  std::size_t index = 0;
  if (sibling != nullptr) {
    const int found = Find(sibling);
    if (found < 0) return nullptr;
    index = static_cast<std::size_t>(found);
  }
  auto child = std::make_unique<FM_XMLNode>(tag, this);
  child->data_.Assign(data);
  FM_XMLNode* const made = child.get();
  items_.insert(index, std::move(child));
  return made;
}

void FM_XMLNode::SetData(const char* data) { data_.Assign(data); }

const char* FM_XMLNode::GetData() const { return data_.c_str(); }

const char* FM_XMLNode::GetIdent() const {
  const char* const id = GetAttrib("id");
  return id != nullptr ? id : tag_.c_str();
}

bool FM_XMLNode::SetAttrib(const char* name, const char* value) {
  if (name == nullptr) return false;
  for (unsigned index = 0; index < attributes_.size(); ++index) {
    if (std::strcmp(attributes_[index].name.c_str(), name) == 0) {
      attributes_[index].value.Assign(value);
      return true;
    }
  }
  // Copy both texts before appending: either may be a text of this element.
  Text new_name;
  Text new_value;
  new_name.Assign(name);
  new_value.Assign(value);
  Attribute& added = attributes_.Append();
  added.name = std::move(new_name);
  added.value = std::move(new_value);
  return true;
}

const char* FM_XMLNode::GetAttrib(const char* name) const {
  if (name == nullptr) return nullptr;
  for (unsigned index = 0; index < attributes_.size(); ++index) {
    if (std::strcmp(attributes_[index].name.c_str(), name) == 0) return attributes_[index].value.c_str();
  }
  return nullptr;
}

bool FM_XMLNode::RemoveAttrib(const char* name) {
  if (name == nullptr) return false;
  for (unsigned index = 0; index < attributes_.size(); ++index) {
    if (std::strcmp(attributes_[index].name.c_str(), name) == 0) {
      attributes_.Erase(index);
      return true;
    }
  }
  return false;
}

FM_XMLNode* FM_XMLNode::GetFirst(const char* tag, FM_XMLNode* after, unsigned* cursor) {
  unsigned start = 0;
  if (after != nullptr) {
    const int found = Find(after);
    if (found < 0) return nullptr;
    start = static_cast<unsigned>(found) + 1;
  }
  unsigned local = 0;
  if (cursor == nullptr) cursor = &local;
  *cursor = start;
  return GetNext(tag, nullptr, cursor);
}

FM_XMLNode* FM_XMLNode::GetNext(const char* tag, FM_XMLNode* after, unsigned* cursor) {
  unsigned local = 0;
  if (cursor == nullptr) cursor = &local;
  std::size_t index = *cursor;
  if (after != nullptr) {
    const int found = Find(after);
    if (found < 0) return nullptr;
    index = static_cast<std::size_t>(found) + 1;
  }
  for (const std::size_t count = items_.size(); index < count; ++index) {
    CObjArray* const item = items_[index].get();
    if (!FM_XMLNodeAccess::IsElement(*item)) continue;
    FM_XMLNode* const child = static_cast<FM_XMLNode*>(item);
    if (tag == nullptr || std::strcmp(child->tag_.c_str(), tag) == 0) {
      *cursor = static_cast<unsigned>(index + 1);
      return child;
    }
  }
  *cursor = static_cast<unsigned>(items_.size());
  return nullptr;
}

void FM_XMLNode::RemoveThis() {
  if (parent_ != nullptr && parent_->RemoveObj(this)) return;
  delete this;
}

bool FM_XMLNode::GetAttribFirst(const char** name, const char** value, unsigned* cursor) const {
  unsigned local = 0;
  if (cursor == nullptr) cursor = &local;
  *cursor = 0;
  return GetAttribNext(name, value, cursor);
}

bool FM_XMLNode::GetAttribNext(const char** name, const char** value, unsigned* cursor) const {
  if (cursor == nullptr || *cursor >= attributes_.size()) return false;
  const Attribute& attribute = attributes_[(*cursor)++];
  if (name != nullptr) *name = attribute.name.c_str();
  if (value != nullptr) *value = attribute.value.c_str();
  return true;
}

FM_XMLNode* FM_XMLNode::GetParent() const {
  if (parent_ == nullptr || !FM_XMLNodeAccess::IsElement(*parent_)) return nullptr;
  return static_cast<FM_XMLNode*>(parent_);
}
