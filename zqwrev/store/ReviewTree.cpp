// The tree-walking helpers that need more than a line.
#include "store/ReviewTree.h"

#include <climits>
#include <new>
#include <utility>
#include <vector>

namespace zqwrev::store {

int ReadNumber(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  // The C library's white space in the "C" locale.
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  // At most one sign is taken: in "+-5" the digit loop meets '-' at once and the result is 0.
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  long long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    // Held at 2147483648, one past INT_MAX, so that the next digit cannot overflow long long and
    // INT_MIN stays reachable: "-9999999999" gives -2147483648, the same digits without the sign
    // 2147483647.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) magnitude = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

bool HasAttribValue(const FM_XMLNode& node, const char* name, const char* expected) {
  if (expected == nullptr) return false;
  bool found = false;
  ForEachAttrib(node, [&](const char* attrib_name, const char* value) {
    // Overwritten for each attribute, yet a match is kept, because answering false ends the walk
    // there; a repeated name is tried until one value fits.
    found = std::strcmp(attrib_name, name) == 0 && std::strcmp(value, expected) == 0;
    return !found;
  });
  return found;
}

namespace {

bool IsWhiteSpaceOnly(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  }
  return true;
}

}  // namespace

void DropLayoutWhiteSpace(FM_XMLNode& root) {
  std::vector<FM_XMLNode*> pending = {&root};
  while (!pending.empty()) {
    FM_XMLNode* element = pending.back();
    pending.pop_back();
    const char* data = element->GetData();
    // A `field` keeps even a note of blanks. Empty data is ruled out first because
    // IsWhiteSpaceOnly answers true for it, though there is nothing to drop.
    if (*data != '\0' && std::strcmp(element->GetXmlTag(), kFieldTag) != 0 && IsWhiteSpaceOnly(data))
      element->SetData(nullptr);
    ForEachChild(*element, nullptr, [&](FM_XMLNode& child) {
      pending.push_back(&child);
      return true;
    });
  }
}

namespace {

void CopyContent(const FM_XMLNode& from, FM_XMLNode& to) {
  ForEachAttrib(from, [&](const char* name, const char* value) {
    to.SetAttrib(name, value);
    return true;
  });
  const char* data = from.GetData();
  if (data != nullptr && *data != '\0') to.SetData(data);
}

}  // namespace

std::unique_ptr<FM_XMLNode> CopyTree(const FM_XMLNode& root) {
  try {
    auto copy = std::make_unique<FM_XMLNode>(root.GetXmlTag(), nullptr);
    CopyContent(root, *copy);
    // Pairs of (element of the original, its copy) whose children are still to be copied.
    std::vector<std::pair<FM_XMLNode*, FM_XMLNode*>> pending;
    // The cast serves ForEachChild, which takes a non-const node for its cursor; the original's
    // tags, attributes and data are only read.
    pending.emplace_back(const_cast<FM_XMLNode*>(&root), copy.get());
    while (!pending.empty()) {
      FM_XMLNode* from = pending.back().first;
      FM_XMLNode* to = pending.back().second;
      pending.pop_back();
      bool ok = true;
      ForEachChild(*from, nullptr, [&](FM_XMLNode& child) {
        FM_XMLNode* child_copy = to->MakeChildEnd(child.GetXmlTag(), nullptr);
        if (child_copy == nullptr) {
          ok = false;
          return false;
        }
        CopyContent(child, *child_copy);
        // Pairs are taken last in, first out, so later subtrees are filled first, but sibling
        // order holds: all children of an element are appended before any of them is popped.
        pending.emplace_back(&child, child_copy);
        return true;
      });
      if (!ok) return nullptr;
    }
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace zqwrev::store
