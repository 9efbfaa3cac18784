// The element operations the review store relies on: children by tag with the cursor rules,
// removal while walking, attribute order, and the lifetime of the texts handed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"

namespace {

// Exercises the element tree through calls that hand back raw pointers, and checks the outcome as
// id lists, pictures or serialized text. This helper does the usual walk: GetFirst starts the
// search and moves the cursor on, then GetNext continues from that same cursor until it returns
// null. A null tag matches elements of every tag.
std::vector<std::string> Idents(FM_XMLNode& parent, const char* tag) {
  std::vector<std::string> found;
  unsigned cursor = 0;
  for (FM_XMLNode* child = parent.GetFirst(tag, nullptr, &cursor); child;
       child = parent.GetNext(tag, nullptr, &cursor)) {
    found.push_back(child->GetIdent());
  }
  return found;
}

// Gives `ver` and `id` the same letter, so a test can select plans by `ver` and read the outcome
// from Idents. The parent owns the returned plan.
FM_XMLNode* AddPlan(FM_XMLNode& root, const char* letter) {
  FM_XMLNode* plan = root.MakeChildEnd("plan", nullptr);
  plan->SetAttrib("ver", letter);
  plan->SetAttrib("id", letter);
  return plan;
}

TEST(XMLNode, ChildrenByTagInDocumentOrder) {
  FM_XMLNode root("cli", nullptr);
  AddPlan(root, "A");
  root.MakeChildEnd("note", "x");
  AddPlan(root, "B");
  FM_XMLNode* c = AddPlan(root, "C");
  // A null reference child means the very front here, so "first" lands ahead of A.
  root.MakeChildBefore("plan", nullptr, nullptr)->SetAttrib("id", "first");
  root.MakeChildAfter("plan", c, nullptr)->SetAttrib("id", "after C");
  root.MakeChildBefore("plan", c, nullptr)->SetAttrib("id", "before C");

  EXPECT_EQ(Idents(root, "plan"), (std::vector<std::string>{"first", "A", "B", "before C", "C", "after C"}));
  // Six plans and the note: a null tag does not filter.
  EXPECT_EQ(Idents(root, nullptr).size(), 7u);
  EXPECT_EQ(Idents(root, "note"), (std::vector<std::string>{"note"}));  // no id: the tag
  EXPECT_TRUE(Idents(root, "form").empty());

  // `after` starts just past that child, whatever the cursor says.
  unsigned cursor = 0;
  FM_XMLNode* next = root.GetNext("plan", c, &cursor);
  ASSERT_NE(next, nullptr);
  EXPECT_STREQ(next->GetIdent(), "after C");
  // The cursor already stands past "after C", the last child, so finding that child again shows
  // that the search starts from `c`.
  FM_XMLNode* from_c = root.GetFirst("plan", c, &cursor);
  EXPECT_EQ(from_c, next);

  // It has the right tag but is no child of `root`. A reference child from elsewhere must give
  // null, not a search or an insertion at some default place.
  FM_XMLNode stranger("plan", nullptr);
  EXPECT_EQ(root.GetFirst("plan", &stranger, &cursor), nullptr);
  EXPECT_EQ(root.MakeChildAfter("plan", &stranger, nullptr), nullptr);
  EXPECT_EQ(c->GetParent(), &root);
  EXPECT_EQ(root.GetParent(), nullptr);
}

TEST(XMLNode, CursorResetAfterRemovalStartsAtFirstRemainingChild) {
  // The review store deletes the plans of one letter this way: on a match it removes the
  // child, sets the cursor back to 0 and goes on with GetNext.
  FM_XMLNode root("cli", nullptr);
  for (const char* letter : {"A", "A", "B", "A", "C", "A"}) AddPlan(root, letter);
  root.MakeChildEnd("other", nullptr);

  int removed = 0;
  unsigned cursor = 0;
  // The header has no step because the body must advance only after a possible removal.
  for (FM_XMLNode* plan = root.GetFirst("plan", nullptr, &cursor); plan;) {
    if (std::string(plan->GetAttrib("ver")) == "A") {
      plan->RemoveThis();
      ++removed;
      // Removal moves the later children down one. With A, A, B, removing the first A leaves the
      // second at index 0 while the cursor is 1, so going on without the reset would skip it. The
      // price is that B is visited again, which is harmless.
      cursor = 0;
    }
    // `plan` may have been freed just above, so it is only overwritten here and never passed as
    // the child to start after.
    plan = root.GetNext("plan", nullptr, &cursor);
  }
  EXPECT_EQ(removed, 4);
  EXPECT_EQ(Idents(root, "plan"), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(root.GetCount(), 3u);
}

TEST(XMLNode, CursorLeftJustPastTheChildReturned) {
  FM_XMLNode root("cli", nullptr);
  root.MakeChildEnd("x", nullptr);
  root.MakeChildEnd("plan", nullptr);
  root.MakeChildEnd("x", nullptr);
  root.MakeChildEnd("plan", nullptr);
  unsigned cursor = 0;
  root.GetFirst("plan", nullptr, &cursor);
  // The match is at index 1, so the cursor is 2; the next match, at index 3, leaves 4.
  EXPECT_EQ(cursor, 2u);
  root.GetNext("plan", nullptr, &cursor);
  EXPECT_EQ(cursor, 4u);
  EXPECT_EQ(root.GetNext("plan", nullptr, &cursor), nullptr);
  // Asking again after the end must stay null and not wrap round to the first plan.
  EXPECT_EQ(root.GetNext("plan", nullptr, &cursor), nullptr);
  EXPECT_NE(root.GetFirst("plan", nullptr, nullptr), nullptr);  // a null cursor is allowed
}

TEST(XMLNode, AttributesKeepCreationOrderAndReplaceInPlace) {
  FM_XMLNode field("field", nullptr);
  for (const char* name : {"id", "inst", "state", "user", "date"}) field.SetAttrib(name, name);
  EXPECT_TRUE(field.SetAttrib("state", "Suspect"));
  EXPECT_TRUE(field.RemoveAttrib("inst"));
  EXPECT_FALSE(field.RemoveAttrib("inst"));
  EXPECT_TRUE(field.SetAttrib("inst", "3"));  // comes back last
  // A null value is stored as an empty text, so GetAttrib gives "" for it but null for a name that
  // is absent.
  EXPECT_TRUE(field.SetAttrib("empty", nullptr));
  EXPECT_FALSE(field.SetAttrib(nullptr, "x"));

  EXPECT_EQ(Picture(field),
            "<'field' 'id'='id' 'state'='Suspect' 'user'='user' 'date'='date' 'inst'='3' 'empty'=''>''</>");
  EXPECT_EQ(field.GetAttrib("missing"), nullptr);
  EXPECT_EQ(field.GetAttrib(nullptr), nullptr);
  EXPECT_STREQ(field.GetAttrib("empty"), "");

  // Starts at a stale value to show that GetAttribFirst ignores what the cursor held and leaves it
  // at 1, past `id`.
  unsigned cursor = 7;
  const char* name = nullptr;
  EXPECT_TRUE(field.GetAttribFirst(&name, nullptr, &cursor));
  EXPECT_STREQ(name, "id");
  EXPECT_EQ(cursor, 1u);
  EXPECT_FALSE(field.GetAttribNext(&name, nullptr, nullptr));
}

TEST(XMLNode, HandedOutTextsSurviveChangesToOtherAttributes) {
  // Short texts must not live inside objects that move when the attribute list grows.
  FM_XMLNode table;
  // Loading gives `id` a text that came from the parser, while `own` below is set by hand; both
  // kinds must stay put.
  table.Load("<table id=\"7\">n</table>", nullptr, nullptr);
  const char* loaded_id = table.GetAttrib("id");
  table.SetAttrib("own", "1");
  const char* own = table.GetAttrib("own");
  const char* tag = table.GetXmlTag();
  const char* data = table.GetData();
  for (int i = 0; i < 100; ++i) table.SetAttrib(("a" + std::to_string(i)).c_str(), "v");
  table.RemoveAttrib("a0");
  EXPECT_STREQ(loaded_id, "7");
  EXPECT_STREQ(own, "1");
  EXPECT_STREQ(tag, "table");
  EXPECT_STREQ(data, "n");
}

// Each argument points into the text being replaced, so a setter that released the old text before
// copying would read freed memory.
TEST(XMLNode, SettingATextFromItselfIsSafe) {
  FM_XMLNode node("tag", nullptr);
  node.SetData("data");
  node.SetAttrib("a", "value");
  node.SetXmlTag(node.GetXmlTag());
  node.SetData(node.GetData());
  node.SetAttrib("a", node.GetAttrib("a"));
  EXPECT_EQ(Picture(node), "<'tag' 'a'='value'>'data'</>");
  node.SetData(nullptr);
  node.SetXmlTag(nullptr);
  EXPECT_STREQ(node.GetData(), "");
  EXPECT_STREQ(node.GetXmlTag(), "");
}

TEST(XMLNode, CleanDropsEverythingButTheTag) {
  FM_XMLNode root;
  root.Load("<cli ver=\"2\">d<plan/><plan/></cli>", nullptr, nullptr);
  root.Clean();
  EXPECT_EQ(Picture(root), "<'cli'>''</>");
}

// `root` is on the heap because RemoveThis deletes the object it is called on. After the first
// removal `plan`, `form` and everything below them are gone and their pointers must not be used.
TEST(XMLNode, RemoveThisFreesTheSubtreeAndUnlinks) {
  auto* root = new FM_XMLNode("cli", nullptr);
  FM_XMLNode* plan = root->MakeChildEnd("plan", nullptr);
  FM_XMLNode* form = plan->MakeChildEnd("form", nullptr);
  form->MakeChildEnd("table", nullptr)->MakeChildEnd("field", "note");
  root->MakeChildEnd("plan", nullptr);
  plan->RemoveThis();
  EXPECT_EQ(root->GetCount(), 1u);
  root->RemoveThis();  // a root is only freed; ASan reports any leak or double free
}

TEST(XMLNode, NodeMadeWithAParentIsNotLinkedUntilInserted) {
  FM_XMLNode root("cli", nullptr);
  // Naming a parent does not add the node to its children; the insertion below does that and hands
  // ownership to `root`.
  auto* plan = new FM_XMLNode("plan", &root);
  EXPECT_EQ(root.GetCount(), 0u);
  ASSERT_TRUE(root.InsertObjAfter(plan, nullptr));
  EXPECT_EQ(plan->GetParent(), &root);
  EXPECT_EQ(root.GetFirst("plan", nullptr, nullptr), plan);
  // Foreign objects in the array are held but not seen as elements.
  ASSERT_TRUE(root.InsertObjBefore(new CObjArray, nullptr));
  EXPECT_EQ(Idents(root, nullptr), (std::vector<std::string>{"plan"}));
  EXPECT_EQ(Serialized(root), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<cli><plan/></cli>");
}

TEST(XMLNode, VeryDeepTreesAreBuiltWalkedAndFreedWithoutRecursion) {
  constexpr int kDepth = 100000;
  auto* root = new FM_XMLNode("a", nullptr);
  FM_XMLNode* at = root;
  // Each new element becomes the parent of the next, giving a single chain of 100001 elements.
  // Recursion per level could exhaust the stack.
  for (int i = 0; i < kDepth; ++i) at = at->MakeChildEnd("a", nullptr);
  const std::string text = Serialized(*root);
  // The declaration with its newline takes 45 bytes, the 100000 outer elements 3 to open and 4 to
  // close, and the empty innermost one 4: 700049 in all.
  EXPECT_EQ(text.size(), 45 + 3 * kDepth + 4 * kDepth + 4);  // <a> ... <a/> ... </a>
  FM_XMLNode copy;
  EXPECT_TRUE(copy.Load(text.c_str(), nullptr, nullptr));
  EXPECT_EQ(Serialized(copy), text);
  delete root;
}

}  // namespace
