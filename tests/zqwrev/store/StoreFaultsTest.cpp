// Nothing stored is lost by a failure. A context that could not read its client's document
// (no family file, a store error, a value too large for the work buffer) must never write a
// document over it; a document that would pass 49,999 characters is not stored; a store that
// refuses a write is reported. Each refusal answers 1, records no audit event and says why in
// the host's error log.
#include <filesystem>
#include <fstream>

#include "ReviewStoreFixture.h"
#include "ScopedEnv.h"

namespace reviewtest {
namespace {

constexpr int kLargestDocument = 49999;

const std::string kTagged =
    "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F\"><table id=\"0\"><field id=\"1\" "
    "state=\"Err\" user=\"u\" date=\"d\">keep me</field></table></form></plan></cli>";

class StoreFaults : public ReviewStoreTest {
 protected:
  // Changes the loaded context, tries to store it and checks that nothing was stored or
  // recorded and that the log says why.
  void ExpectRefusedStore(cTaxRev& context, const std::string& stored_before, const std::string& logged) {
    const size_t events_before = AuditEvents().size();
    context.SetFieldState("F", 0, 0, 0, 2, 0, Suspect, "new tag");
    EXPECT_EQ(context.WriteBuffer(), 1);
    EXPECT_EQ(Stored(), stored_before);
    EXPECT_EQ(AuditEvents().size(), events_before);
    EXPECT_NE(ErrorLog().find(logged), std::string::npos) << ErrorLog();
  }
  // A value stored as it is, past any check of the module.
  void StoreLarge(size_t size) {
    std::string value = StoredForm(
        "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F\"><table id=\"0\"><field id=\"1\" "
        "state=\"Err\" user=\"u\" date=\"d\">");
    const std::string end = "</field></table></form></plan></cli>";
    value += std::string(size - value.size() - end.size(), 'n') + end;
    ASSERT_EQ(value.size(), size);
    StoreRaw(value);
  }
};

TEST_F(StoreFaults, WithoutAFamilyFileTheContextReadsEmptyAndNeverStores) {
  StoreDocument(kTagged);
  const std::string before = Stored();
  auto context = std::make_unique<cTaxRev>();
  context->Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("ab1"), 0);
  {
    // A data folder that cannot exist: below a plain file.
    std::ofstream(home_.file("plain")) << "x";
    ScopedEnv unreachable("ZQW_HOME", home_.file("plain/sub").c_str());
    EXPECT_EQ(context->ReadBuffer(), 0);
  }
  EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
  // The family file is back, but what this context holds was never read from it.
  ExpectRefusedStore(*context, before, "family file could not be opened when it was read");
}

TEST_F(StoreFaults, AStoreErrorOnReadingKeepsTheStoredDocument) {
  StoreDocument(kTagged);
  const std::string before = Stored();
  // Reading the variable now fails inside the store (integer overflow while stepping).
  Execute(
      "ALTER TABLE client_vars RENAME TO client_vars_kept;"
      "CREATE VIEW client_vars AS SELECT *, abs(-9223372036854775808) AS broken FROM client_vars_kept "
      "WHERE abs(-9223372036854775808) > 0;");
  auto context = Load(1);
  EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
  Execute("DROP VIEW client_vars; ALTER TABLE client_vars_kept RENAME TO client_vars;");
  EXPECT_NE(ErrorLog().find("could not read the review document"), std::string::npos) << ErrorLog();
  ExpectRefusedStore(*context, before, "the stored one could not be read");
}

TEST_F(StoreFaults, AValueLargerThanTheWorkBufferIsNotReadAndNotOverwritten) {
  for (size_t size : {size_t{kLargestDocument + 1}, size_t{60000}, size_t{300000}}) {
    SCOPED_TRACE(size);
    StoreLarge(size);
    const std::string before = Stored();
    auto context = Load(1);
    EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
    ExpectRefusedStore(*context, before, "too large to read");
  }
}

TEST_F(StoreFaults, TheLargestDocumentIsReadWhole) {
  StoreLarge(kLargestDocument);
  auto context = Load(1);
  CString note;
  eFieldReviewState state = Norm;
  char user[100], date[100];
  EXPECT_EQ(context->GetFieldState("F", 0, 0, 0, 1, 0, &state, &note, user, date), Err);
  EXPECT_GT(note.GetLength(), 49000);
}

TEST_F(StoreFaults, ADocumentThatWouldPass49999CharactersIsNotStored) {
  StoreDocument(kTagged);
  const std::string before = Stored();
  auto context = Load(1);
  // Find the note length that makes the stored document exactly the largest there can be.
  context->SetFieldState("F", 0, 0, 0, 2, 0, Checked, "x");
  ASSERT_EQ(context->WriteBuffer(), 0);
  const size_t with_short_note = Stored().size();
  const size_t fitting = kLargestDocument - with_short_note + 1;
  const size_t events = AuditEvents().size();

  context->SetFieldState("F", 0, 0, 0, 2, 0, Checked, std::string(fitting + 1, 'x').c_str());
  EXPECT_EQ(context->WriteBuffer(), 1);
  EXPECT_EQ(Stored().size(), with_short_note);
  EXPECT_EQ(AuditEvents().size(), events);
  EXPECT_NE(ErrorLog().find("would pass 49999 characters"), std::string::npos) << ErrorLog();

  // One character less fits exactly, and the change the refused store did not record is
  // recorded now.
  context->SetFieldState("F", 0, 0, 0, 2, 0, Checked, std::string(fitting, 'x').c_str());
  EXPECT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored().size(), static_cast<size_t>(kLargestDocument));
  EXPECT_EQ(AuditEvents().size(), events + 1);
  EXPECT_NE(before, Stored());

  // Far beyond the buffer, many chunks of the writer are refused and nothing is written past it.
  context->SetFieldState("F", 0, 0, 0, 3, 0, Err, std::string(500000, 'y').c_str());
  EXPECT_EQ(context->WriteBuffer(), 1);
  EXPECT_EQ(Stored().size(), static_cast<size_t>(kLargestDocument));
}

TEST_F(StoreFaults, AStoreThatRefusesTheWriteIsReported) {
  StoreDocument(kTagged);
  const std::string before = Stored();
  auto context = Load(1);
  Execute(
      "CREATE TRIGGER refuse_insert BEFORE INSERT ON client_vars BEGIN SELECT RAISE(ABORT, 'refused'); END;"
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON client_vars BEGIN SELECT RAISE(ABORT, 'refused'); END;"
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON client_vars BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  ExpectRefusedStore(*context, before, "the family store refused it");
}

TEST_F(StoreFaults, ReadingAgainAfterAFailureClearsTheRefusal) {
  StoreDocument(kTagged);
  auto context = std::make_unique<cTaxRev>();
  context->Initialise(kClient, kFamily, 1, kSelector, 0, const_cast<char*>("ab1"), 0);
  {
    std::ofstream(home_.file("plain")) << "x";
    ScopedEnv unreachable("ZQW_HOME", home_.file("plain/sub").c_str());
    EXPECT_EQ(context->ReadBuffer(), 0);
  }
  ASSERT_EQ(context->ReadBuffer(), 0);
  context->SetFieldState("F", 0, 0, 0, 2, 0, Suspect, "");
  EXPECT_EQ(context->WriteBuffer(), 0);
  EXPECT_NE(Stored().find("keep me"), std::string::npos);
  EXPECT_NE(Stored().find("Suspect"), std::string::npos);
}

}  // namespace
}  // namespace reviewtest
