// Writing elements as XML. The walk keeps its own stack, so a tree of any depth is written
// without recursion. With `pretty`, elements go on lines of their own, indented per level,
// except inside an element that has data: there added white space would become part of the
// data, so such an element's content is written as it is.
#include <new>
#include <vector>

#include "XMLNodeAccess.h"
#include "XmlWriter.h"
#include "host/zqwflat.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

}  // namespace

void FM_XMLNodeAccess::WriteTree(const FM_XMLNode& root, zqwflat::XmlWriter& out, bool pretty, int indent) {
  struct Open {
    const FM_XMLNode* element;
    std::size_t next_child;
    int depth;
    bool compact;  // its children go without added line breaks
    bool wrote_child;
  };

  // Writes the start tag and data; answers false when the element was complete as <x/>.
  auto start = [&out, indent](const FM_XMLNode& node, int depth, bool on_own_line) {
    const zqwflat::NodeStorage& element = Of(node);
    if (on_own_line) {
      out.Raw('\n');
      out.Spaces(depth * indent);
    }
    out.Raw('<');
    out.Name(element.tag.c_str());
    for (unsigned index = 0; index < element.attributes.size(); ++index) {
      const zqwflat::NodeAttribute& attribute = element.attributes[index];
      out.Raw(' ');
      out.Name(attribute.name.c_str());
      out.Raw("=\"", 2);
      out.AttributeValue(attribute.value.c_str());
      out.Raw('"');
    }
    bool has_children = false;
    for (const auto& item : element.items) {
      if (IsElement(*item)) {
        has_children = true;
        break;
      }
    }
    if (!has_children && element.data.empty()) {
      out.Raw("/>", 2);
      return false;
    }
    out.Raw('>');
    out.Data(element.data.c_str());
    return true;
  };

  std::vector<Open> open;
  if (start(root, 0, false)) open.push_back({&root, 0, 0, !pretty || !Of(root).data.empty(), false});
  while (!open.empty() && !out.failed()) {
    Open& top = open.back();
    const auto& items = Of(*top.element).items;
    while (top.next_child < items.size() && !IsElement(*items[top.next_child])) ++top.next_child;
    if (top.next_child < items.size()) {
      const FM_XMLNode& child = static_cast<const FM_XMLNode&>(*items[top.next_child++]);
      top.wrote_child = true;
      const bool compact = top.compact || !Of(child).data.empty();
      const int depth = top.depth + 1;
      if (start(child, depth, !top.compact)) open.push_back({&child, 0, depth, compact, false});
      continue;
    }
    if (!top.compact && top.wrote_child) {
      out.Raw('\n');
      out.Spaces(top.depth * indent);
    }
    out.Raw("</", 2);
    out.Name(Of(*top.element).tag.c_str());
    out.Raw('>');
    open.pop_back();
  }
}

bool FM_XMLNode::Serialize(void* context, FM_XMLWriteFn write, bool pretty, int indent) const {
  if (write == nullptr) return false;
  zqwflat::XmlWriter out(context, write);
  out.Raw(kDeclaration, sizeof kDeclaration - 1);
  try {
    FM_XMLNodeAccess::WriteTree(*this, out, pretty, indent > 0 ? indent : 0);
  } catch (const std::bad_alloc&) {
    return false;  // the walk's stack could not grow: what the sink took is not the whole
  }
  return out.Finish();
}
