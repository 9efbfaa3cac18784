// The review context among several writers and damaged stored values: a document another
// process wrote since it was read is not written over and records no event, a stored value
// that does not load whole is never cut, and clearing the last tag stores the empty value
// however long the text without it would be.
#include "ChildProcess.h"
#include "ReviewStoreOnEachStore.h"

namespace reviewtest {
namespace {

eFieldReviewState StateOf(cTaxRev& context, const char* form, int field) {
  eFieldReviewState state = Norm;
  char user[100] = "";
  char date[100] = "";
  context.GetFieldState(form, 0, 0, 0, field, 0, &state, nullptr, user, date);
  return state;
}

using SharedDocument = ReviewStoreOnEachStore;
ZQW_ON_EACH_STORE(SharedDocument);

TEST_P(SharedDocument, AWriteOverAnotherProcesssChangeIsRefusedUntilReadAndMadeAgain) {
  StoreDocument("<cli ver=\"2\" id=\"17\"/>");
  auto mine = Load(1, "ab1");
  // Another user's process: a connection of its own.
  ASSERT_EQ(ExitCodeInChild([] {
              cTaxRev theirs;
              theirs.Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("cd2"), 0);
              theirs.ReadBuffer();
              theirs.SetFieldState("F1", 0, 0, 0, 1, 0, Err, "");
              return theirs.WriteBuffer();
            }),
            0);
  const std::string theirs = Stored();

  mine->SetFieldState("F1", 0, 0, 0, 2, 0, Suspect, "");
  EXPECT_EQ(mine->WriteBuffer(), 1);
  EXPECT_EQ(ZQFlat_LastErrorCode(), ZQFLAT_ERR_CONFLICT);
  EXPECT_EQ(Stored(), theirs);
  EXPECT_EQ(AuditEvents(), (std::vector<AuditEvent>{{kFamily, kClient, 40, 'A', 0, ""}}));
  EXPECT_NE(ErrorLog().find("another user changed it"), std::string::npos) << ErrorLog();

  // Read again and made again, the change joins theirs, with its own event.
  ASSERT_EQ(mine->ReadBuffer(), 0);
  mine->SetFieldState("F1", 0, 0, 0, 2, 0, Suspect, "");
  ASSERT_EQ(mine->WriteBuffer(), 0);
  auto after = Load(1);
  EXPECT_EQ(StateOf(*after, "F1", 1), Err);
  EXPECT_EQ(StateOf(*after, "F1", 2), Suspect);
  EXPECT_EQ(AuditEvents(),
            (std::vector<AuditEvent>{{kFamily, kClient, 40, 'A', 0, ""}, {kFamily, kClient, 39, 'A', 0, ""}}));
}

TEST_P(SharedDocument, AStoredValueThatDoesNotLoadWholeIsNeverStoredOver) {
  const std::string whole =
      "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\"><table id=\"0\">"
      "<field id=\"1\" state=\"Err\" user=\"ab1\" date=\"2025-01-01 10:00:00\">one</field>"
      "<field id=\"2\" state=\"Suspect\" user=\"ab1\" date=\"2025-01-01 10:00:00\">two</field>"
      "</table></form></plan></cli>";
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"a mismatched end tag", StoredForm(whole.substr(0, whole.size() - 6) + "</cly>")},
      {"cut short", StoredForm(whole.substr(0, whole.size() / 2 + 30))},
      {"text but no element", StoredForm("not a review document")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreRaw(c.stored);
    auto context = Load(1);
    context->SetFieldState("F1", 0, 0, 0, 3, 0, Checked, "");
    EXPECT_EQ(context->WriteBuffer(), 1);
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_NE(ErrorLog().find("does not load whole"), std::string::npos);
  }
  EXPECT_TRUE(AuditEvents().empty());
}

TEST_P(SharedDocument, ClearingTheLastTagStoresTheEmptyValueHoweverLongTheRestWouldBe) {
  // Empty forms that fill the document nearly to its limit, and one tag.
  std::string forms;
  for (int i = 0; forms.size() < 49600; ++i) forms += "<form id=\"empty" + std::to_string(i) + "\"/>";
  const std::string body = "<cli ver=\"2\" id=\"17\"><plan ver=\"A\">" + forms +
                           "<form id=\"F1\"><table id=\"0\"><field id=\"1\" state=\"Err\" user=\"ab1\" "
                           "date=\"2025-01-01 10:00:00\"></field></table></form></plan></cli>";
  const std::string long_name(400, 'L');
  for (const bool last_tag : {false, true}) {
    SCOPED_TRACE(last_tag ? "the last tag cleared" : "a tag stays");
    StoreDocument(body);
    ASSERT_LT(Stored().size(), 50000u);
    auto context = Load(1);
    if (last_tag) context->SetFieldState("F1", 0, 0, 0, 1, 0, Norm, "");
    // A form of a long name that ends with no tag: the text without "field" passes the limit.
    context->SetFieldState(long_name.c_str(), 0, 0, 0, 9, 0, Norm, "");
    if (last_tag) {
      EXPECT_EQ(context->WriteBuffer(), 0);
      EXPECT_EQ(Stored(), "");
    } else {
      context->SetFieldState(long_name.c_str(), 0, 0, 0, 9, 0, Checked, "");
      EXPECT_EQ(context->WriteBuffer(), 1) << "a document with a tag over the limit is refused";
      EXPECT_EQ(Stored(), StoredForm(body));
    }
  }
}

}  // namespace
}  // namespace reviewtest
