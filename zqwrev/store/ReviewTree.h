// Walking the review document tree: children by tag, attributes in order, numbers read the way
// the C library's atoi reads them, and the plan-membership rule. Every query and update of the
// module goes through these few functions, so the matching rules are written once. Internal to
// the module.
#pragma once

#include <cstring>
#include <memory>

#include "host/zqwflat.h"

namespace zqwrev::store {

// The elements of the review document, root first.
inline constexpr const char* kRootTag = "cli";
inline constexpr const char* kPlanTag = "plan";
inline constexpr const char* kFormTag = "form";
inline constexpr const char* kTableTag = "table";
inline constexpr const char* kFieldTag = "field";

// Calls visit(child) for each child of parent with the tag, in document order, until visit
// answers false. The cursor is the node's own, so a visit must not remove children of parent.
template <typename Visit>
void ForEachChild(FM_XMLNode& parent, const char* tag, Visit visit) {
  unsigned cursor = 0;
  for (FM_XMLNode* child = parent.GetFirst(tag, nullptr, &cursor); child != nullptr;
       child = parent.GetNext(tag, nullptr, &cursor)) {
    if (!visit(*child)) return;
  }
}

// The first child of parent with the tag for which matches(child) holds, or null.
template <typename Predicate>
FM_XMLNode* FindChild(FM_XMLNode& parent, const char* tag, Predicate matches) {
  FM_XMLNode* found = nullptr;
  ForEachChild(parent, tag, [&](FM_XMLNode& child) {
    if (!matches(child)) return true;
    found = &child;
    return false;
  });
  return found;
}

// Calls visit(name, value) for each attribute of node in order, passing over attributes whose
// name or value is missing, until visit answers false.
template <typename Visit>
void ForEachAttrib(const FM_XMLNode& node, Visit visit) {
  const char* name = nullptr;
  const char* value = nullptr;
  unsigned cursor = 0;
  for (bool more = node.GetAttribFirst(&name, &value, &cursor); more;
       more = node.GetAttribNext(&name, &value, &cursor)) {
    if (name == nullptr || value == nullptr) continue;
    if (!visit(name, value)) return;
  }
}

// A number read as atoi reads it: optional leading white space and sign, then digits, stopping
// at the first other character; no digits read as 0. Values beyond int are held at its limits
// (atoi itself leaves that undefined).
int ReadNumber(const char* text);

// The attribute's value, or null when the node has none of that name.
inline const char* Attrib(const FM_XMLNode& node, const char* name) { return node.GetAttrib(name); }

// True when node has an attribute of that name whose value is a number equal to expected.
inline bool NumberAttribEquals(const FM_XMLNode& node, const char* name, int expected) {
  const char* value = Attrib(node, name);
  return value != nullptr && ReadNumber(value) == expected;
}

// True when node has an attribute of that name whose value equals expected, whole and
// case-sensitive. Every attribute of the name is looked at, not only the first.
bool HasAttribValue(const FM_XMLNode& node, const char* name, const char* expected);

// A plan element belongs to a context when one of its "ver" attributes is the context's plan
// letter, whole and case-sensitive.
inline bool PlanBelongsTo(const FM_XMLNode& plan, const char* plan_letter) {
  return HasAttribValue(plan, "ver", plan_letter);
}

// The first plan element of the root that belongs to the plan letter, or null.
inline FM_XMLNode* FindPlan(FM_XMLNode& root, const char* plan_letter) {
  return FindChild(root, kPlanTag, [&](const FM_XMLNode& plan) { return PlanBelongsTo(plan, plan_letter); });
}

// The walk over the tags of one form: each table in document order, then that table's fields.
// on_table(table) runs on entering a table (also one without fields), on_field(field) for each
// field; either answers false to end the walk, and so does the walk then.
template <typename OnTable, typename OnField>
bool WalkFormFields(FM_XMLNode& form, OnTable&& on_table, OnField&& on_field) {
  bool go_on = true;
  ForEachChild(form, kTableTag, [&](FM_XMLNode& table) {
    go_on = on_table(table);
    if (go_on) {
      ForEachChild(table, kFieldTag, [&](FM_XMLNode& field) {
        go_on = on_field(field);
        return go_on;
      });
    }
    return go_on;
  });
  return go_on;
}

// The walk over the tags of a context's plan: every plan element of the letter (all of them,
// not only the first), its forms, then as WalkFormFields for each form. on_form(form) runs on
// entering a form (also one without tables).
template <typename OnForm, typename OnTable, typename OnField>
void WalkPlanFields(FM_XMLNode& root, const char* plan_letter, OnForm&& on_form, OnTable&& on_table,
                    OnField&& on_field) {
  ForEachChild(root, kPlanTag, [&](FM_XMLNode& plan) {
    if (!PlanBelongsTo(plan, plan_letter)) return true;
    bool go_on = true;
    ForEachChild(plan, kFormTag, [&](FM_XMLNode& form) {
      on_form(form);
      go_on = WalkFormFields(form, on_table, on_field);
      return go_on;
    });
    return go_on;
  });
}

// True when the node has at least one child element with the tag.
inline bool HasChild(FM_XMLNode& parent, const char* tag) {
  unsigned cursor = 0;
  return parent.GetFirst(tag, nullptr, &cursor) != nullptr;
}

// Drops the text of every element but `field` when that text is only white space. Such text
// is what a hand-made, indented document leaves in an element that had no child (a `table`
// laid out over two lines); only a field carries data, its note, and the document has no
// white space between elements, so it must not be written back. Works without recursion.
void DropLayoutWhiteSpace(FM_XMLNode& root);

// A copy of the whole tree below root (tags, attributes in order, data, children in order).
// Works without recursion, so a deeply nested stored document cannot exhaust the stack.
// Null when memory runs out.
std::unique_ptr<FM_XMLNode> CopyTree(const FM_XMLNode& root);

}  // namespace zqwrev::store
