// Deleting the tags of a plan or of all plans from the tree, and what WriteBuffer then stores
// and audits.
#include "AcceptanceHome.h"

namespace acceptance {
namespace {

// A plan with a single Err tag. The form id can be varied to tell two plans of the same letter
// apart.
std::string P(const char* letter, const char* form = "F") {
  return std::string("<plan ver=\"") + letter + "\"><form id=\"" + form +
         "\"><table id=\"0\"><field id=\"1\" "
         "state=\"Err\" user=\"u\" date=\"d\">n</field></table></form></plan>";
}

// Callback for ListAllTags: ignores the tag and counts the call through the caller's pointer.
int Count(TagInfo_t*, TagInfo_t**, int* count) { return ++*count; }

using Deletion = AcceptanceTest;

// Each case deletes in the tree, checks the tree, and only then calls WriteBuffer and checks the
// store and the audit events.
TEST_F(Deletion, WhichPlansGoAndWhatIsStored) {
  const struct {
    const char* what;
    std::string plans;
    // The plan the context is opened on: 1 is A, 2 is B, 4 is C.
    int plan_bit;
    bool all;
    std::string remaining;  // "<unchanged>": nothing removed, nothing stored
  } cases[] = {
      {"all plans leave only the root", P("0") + P("A") + P("B"), 2, true, ""},
      {"plan A leaves 0 and B", P("0") + P("A") + P("B"), 1, false, P("0") + P("B")},
      {"every plan of the letter goes", P("A") + P("B") + P("A", "G") + "<plan ver=\"A\"/>", 1, false, P("B")},
      {"consecutive plans of the letter", P("C") + P("C", "G") + P("D"), 4, false, P("D")},
      {"letters are whole and case-sensitive", P("a") + P("AA") + P("A"), 1, false, P("a") + P("AA")},
      {"no plan of the letter", P("0") + P("B"), 1, false, "<unchanged>"},
      {"no plan at all, all plans asked", "", 1, true, "<unchanged>"},
      {"a plan without ver goes only with all plans", "<plan><form id=\"field\"/></plan>" + P("A"), 1, false,
       "<plan><form id=\"field\"/></plan>"},
      {"other elements stay", "<form id=\"field\"/>" + P("A") + "<note>x</note>", 2, true,
       "<form id=\"field\"/><note>x</note>"},
  };
  long client = 600;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++client;
    PutDocument(ClientDocument(c.plans), client);
    const std::optional<std::string> before = Stored(client);
    // The audit events of all cases pile up in one list, so the length before the call marks where
    // the new ones start.
    const size_t events_before = Audit().size();
    auto context = Open(c.plan_bit, "rv1", client);
    // The result is 0 whether or not there was a plan to remove.
    EXPECT_EQ(context->DeleteReviewTags(c.all), 0);
    int count = 0;
    // Tags left in other plans do not show here: with 0 and B remaining, a context on A must still
    // list nothing.
    EXPECT_EQ(context->ListAllTags(nullptr, &count, Count), 0);
    // Without the all flag other plans may keep their tags, so the count over all plans is checked
    // only here.
    if (c.all) {
      EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
    }
    EXPECT_EQ(context->GetPlansWithTagsCount(false), 0);
    ASSERT_EQ(context->WriteBuffer(), 0);
    const std::vector<AuditEvent> audit = Audit();
    const std::vector<AuditEvent> added(audit.begin() + static_cast<long>(events_before), audit.end());
    if (c.remaining == "<unchanged>") {
      EXPECT_EQ(Stored(client), before);
      EXPECT_TRUE(added.empty());
      continue;
    }
    // Tells "nothing left" from "something left" by the word field. A tag made by P contains it as
    // an element name; the cases without tags use it as a form id for this reason. A new case with
    // a non-empty remainder must contain the word as well.
    const std::string expected =
        c.remaining.find("field") == std::string::npos ? "" : Bars(WithDeclaration(ClientDocument(c.remaining)));
    if (expected.empty()) {
      // The value is still there but empty, which is not the same as having no stored value.
      EXPECT_EQ(Stored(client), std::optional<std::string>(""));
    } else {
      EXPECT_EQ(StoredChecked(client), expected);
    }
    // The plan bit is used as an index: 0 gives '0', 1 gives 'A', 2 gives 'B', 4 gives 'C' and 8
    // gives 'D'. The zeros in between are filler.
    const char plan_char = "0AB0C000D"[c.plan_bit];
    // One event for a deletion, however many plans went. It names the plan of the context, so
    // deleting 0, A and B from a context on B records just 'B'.
    const std::vector<AuditEvent> one = {{kFamily, client, 44, plan_char, 0, ""}};
    EXPECT_EQ(added, one);
  }
}

TEST_F(Deletion, AnUnchangedContextStaysUnchangedAndAnEarlierChangeStays) {
  PutDocument(ClientDocument(P("B")));
  auto context = Open(1);
  // The document has only plan B, so this update has to create a plan A.
  context->SetFieldState("F", 0, 0, 0, 2, 0, Checked, "");
  context->DeleteReviewTags(false);  // removes the plan A the update created
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(StoredChecked(), Bars(WithDeclaration(ClientDocument(P("B")))));
  // Both events are stored, in the order of the calls, although the plan they concern never
  // reaches the store.
  const std::vector<AuditEvent> expected = {{kFamily, kClient, 41, 'A', 0, ""}, {kFamily, kClient, 44, 'A', 0, ""}};
  EXPECT_EQ(Audit(), expected);
}

// A deletion that finds nothing leaves the changed mark as it was: here set by the upgrade
// of an older-layout text, which is then stored, and without any event.
TEST_F(Deletion, ADeletionThatFindsNothingKeepsAnEarlierChangedMark) {
  // The older layout: the plan stands without the cli root element, which the expected text below
  // has gained.
  PutStored(Bars(WithDeclaration(P("B"))));
  auto context = Open(1);
  context->DeleteReviewTags(false);
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(StoredChecked(), Bars(WithDeclaration(ClientDocument(P("B")))));
  EXPECT_TRUE(Audit().empty());
}

TEST_F(Deletion, AContextWithoutATreeDeletesNothing) {
  PutDocument(ClientDocument(P("A")));
  cTaxRev context;
  // As no tree is given, the request to delete all plans has nothing to work on, and the later
  // WriteBuffer must not replace the stored document with an empty one.
  context.Initialise(kClient, kFamily, 1, kSelector, 0, nullptr, 0);
  EXPECT_EQ(context.DeleteReviewTags(true), 0);
  EXPECT_EQ(context.WriteBuffer(), 0);
  EXPECT_EQ(StoredChecked(), Bars(WithDeclaration(ClientDocument(P("A")))));
  EXPECT_TRUE(Audit().empty());
}

}  // namespace
}  // namespace acceptance
