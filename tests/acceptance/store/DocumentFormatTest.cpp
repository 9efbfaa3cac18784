// The review document as the family store keeps it, checked from outside: the exact stored
// text after updates, the declaration that must match to the byte, the older layout and its
// length limit, the bar-for-quote exchange and the empty value of a client without tags.
#include "AcceptanceHome.h"

namespace acceptance {
namespace {

using DocumentFormat = AcceptanceTest;

// One field element as the module writes it.
std::string FieldElement(int id, int line, const char* state, const std::string& user, const std::string& date,
                         const std::string& note) {
  std::string text = "<field id=\"" + std::to_string(id) + "\"";
  if (line != 0) text += " inst=\"" + std::to_string(line) + "\"";
  text += " state=\"" + std::string(state) + "\" user=\"" + user + "\" date=\"" + date + "\"";
  return note.empty() ? text + "/>" : text + ">" + note + "</field>";
}

TEST_F(DocumentFormat, TheWorkedExampleIsStoredWholeWithItsAuditRow) {
  auto context = Open(1, "ab1");
  const std::string before = LocalNow();
  context->SetFieldState("F100", 3, 1, 6, 12, 2, NeedsRev, "Check the amount");
  const std::string after = LocalNow();
  ASSERT_EQ(context->WriteBuffer(), 0);

  const FieldTag tag = Lookup(*context, "F100", 3, 1, 6, 12, 2);
  EXPECT_EQ(tag.state, NeedsRev);
  EXPECT_EQ(tag.note, "Check the amount");
  EXPECT_EQ(tag.user, "ab1");
  ASSERT_EQ(tag.date.size(), 19u);
  EXPECT_LE(before, tag.date);
  EXPECT_LE(tag.date, after);

  const std::string expected =
      "<?xml version=|1.0| encoding=|ISO-8859-1| ?>\n"
      "<cli ver=|2| id=|17|><plan ver=|A|><form id=|F100|>"
      "<table id=|3| inst=|1| elem=|6|>" +
      Bars(FieldElement(12, 2, "NeedsRev", "ab1", tag.date, "Check the amount")) + "</table></form></plan></cli>";
  EXPECT_EQ(StoredChecked(), expected);
  const std::vector<AuditEvent> audit = {{kFamily, kClient, 38, 'A', 0, ""}};
  EXPECT_EQ(Audit(), audit);
}

TEST_F(DocumentFormat, AnAbsentEmptyOrNullValueIsANewDocumentStoredOnlyWhenChanged) {
  const struct {
    const char* what;
    long client;
    const char* put_sql;  // null: no row at all
  } cases[] = {
      {"no row", 21, nullptr},
      {"empty value", 22, "INSERT INTO client_vars VALUES(12, 3, 22, 'ZQFIELDREVIEW', x'')"},
      {"NULL value", 23, "INSERT INTO client_vars VALUES(12, 3, 23, 'ZQFIELDREVIEW', NULL)"},
      {"empty text", 24, "INSERT INTO client_vars VALUES(12, 3, 24, 'ZQFIELDREVIEW', '')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.put_sql != nullptr) Execute(c.put_sql);
    const std::optional<std::string> before = Stored(c.client);
    auto context = Open(2, "rv1", c.client);
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0), kNoTag);
    EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
    EXPECT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(c.client), before);
    context->SetFieldState("F1", 0, 0, 0, 1, 0, Checked, "");
    ASSERT_EQ(context->WriteBuffer(), 0);
    const std::string date = Lookup(*context, "F1", 0, 0, 0, 1, 0).date;
    EXPECT_EQ(StoredChecked(c.client),
              Bars(WithDeclaration("<cli ver=\"2\" id=\"" + std::to_string(c.client) +
                                   "\"><plan ver=\"B\"><form id=\"F1\"><table id=\"0\">" +
                                   FieldElement(1, 0, "Checked", "rv1", date, "") + "</table></form></plan></cli>")));
  }
  EXPECT_EQ(Audit().size(), 4u);
}

TEST_F(DocumentFormat, TheOlderLayoutIsUpgradedAndStoredWithoutAnEvent) {
  const std::string plan_a = "<plan ver=\"A\"><form id=\"F1\"><table id=\"0\">" +
                             FieldElement(1, 0, "Suspect", "u", "2025-01-01 10:00:00", "n") + "</table></form></plan>";
  const std::string plan_b = "<plan ver=\"B\"><form id=\"F2\"/></plan>";
  const struct {
    long client;
    std::string plans;
  } cases[] = {{17, plan_a}, {-5, plan_a + plan_b}, {2147483647, plan_b + plan_a}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client);
    PutDocument(c.plans, c.client);
    auto context = Open(1, "rv1", c.client);
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0).state, c.plans.find("F1") != std::string::npos ? Suspect : Norm);
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(StoredChecked(c.client),
              Bars(WithDeclaration("<cli ver=\"2\" id=\"" + std::to_string(c.client) + "\">" + c.plans + "</cli>")));
  }
  // Upgraded, a document without "field" anywhere is stored as the empty value.
  PutDocument(plan_b, 31);
  auto bare = Open(2, "rv1", 31);
  ASSERT_EQ(bare->WriteBuffer(), 0);
  EXPECT_EQ(Stored(31), std::optional<std::string>(""));
  EXPECT_TRUE(Audit().empty());
}

// The upgrade needs the text's length plus 50 to stay below 50000: a text of 49949
// characters is upgraded, one of 49950 is parsed as it is, with a plan for its root.
TEST_F(DocumentFormat, TheUpgradeStopsAtItsLengthLimit) {
  const std::string head =
      "<plan ver=\"A\"><form id=\"F1\"><table id=\"0\"><field id=\"1\" state=\"Err\" user=\"u\" "
      "date=\"d\">";
  const std::string tail = "</field></table></form></plan>";
  for (const size_t length : {size_t{49949}, size_t{49950}}) {
    SCOPED_TRACE(length);
    const size_t note = length - std::string(kDeclaration).size() - head.size() - tail.size();
    const std::string stored = Bars(WithDeclaration(head + std::string(note, 'n') + tail));
    ASSERT_EQ(stored.size(), length);
    PutStored(stored);
    auto context = Open(1);
    const bool upgraded = length == 49949;
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0).state, upgraded ? Err : Norm);
    EXPECT_EQ(context->GetPlansWithTagsCount(true), upgraded ? 1 : 0);
    ASSERT_EQ(context->WriteBuffer(), 0);
    if (upgraded) {
      EXPECT_EQ(StoredChecked(),
                Bars(WithDeclaration("<cli ver=\"2\" id=\"17\">" + head + std::string(note, 'n') + tail + "</cli>")));
    } else {
      // Not upgraded, so not changed: the stored text stays as it was.
      EXPECT_EQ(Stored(), stored);
    }
  }
  EXPECT_TRUE(Audit().empty());
}

// Fault mended: a long older-layout text (parsed unchanged, its first plan the root) was
// stored over with that one plan only, the other plans of the text lost, and the update
// nested inside it where no lookup ever finds it. Such a document is now never stored over.
TEST_F(DocumentFormat, ALongOlderLayoutThatCouldNotBeUpgradedIsNeverStoredOver) {
  const std::string head =
      "<plan ver=\"A\"><form id=\"F1\"><table id=\"0\"><field id=\"1\" state=\"Err\" user=\"u\" "
      "date=\"d\">";
  const std::string tail =
      "</field></table></form></plan><plan ver=\"B\"><form id=\"F2\"><table id=\"0\">"
      "<field id=\"2\" state=\"Err\" user=\"u\" date=\"d\">second plan</field></table></form></plan>";
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"too long", std::string(kDeclaration) + head + std::string(49960 - 45 - head.size() - tail.size(), 'n') + tail},
      {"white space before the plan", std::string(kDeclaration) + "\n" + head + "n" + tail},
  };
  long client = 80;
  for (const auto& [what, text] : texts) {
    SCOPED_TRACE(what);
    const std::string stored = Bars(text);
    PutStored(stored, ++client);
    for (int plan_bit : {1, 2}) {
      auto context = Open(plan_bit, "rv1", client);
      EXPECT_EQ(Lookup(*context, plan_bit == 1 ? "F1" : "F2", 0, 0, 0, plan_bit, 0), kNoTag);
      context->SetFieldState("F9", 0, 0, 0, 1, 0, Err, "");
      context->DeleteReviewTags(true);
      EXPECT_EQ(context->WriteBuffer(), 1);
      EXPECT_EQ(Stored(client), stored);
    }
  }
  EXPECT_TRUE(Audit().empty());
  EXPECT_NE(ErrorLog().find("older layout"), std::string::npos) << ErrorLog();
}

// Fault mended: an element that a hand-made, indented document left without children kept
// its line break and indentation as text, which the next store wrote back as white space
// between elements (and as data of a plan, form or table, which carry none).
TEST_F(DocumentFormat, WhiteSpaceThatLaidOutEmptyElementsIsNotWrittenBack) {
  PutDocument(
      "<cli ver=\"2\" id=\"17\">\n  <plan ver=\"A\">\n    <form id=\"F\">\n      <table id=\"0\">\n"
      "      </table>\n    </form>\n    <form id=\"G\">\n    </form>\n    <form id=\"H\">\r\n\t</form>\n"
      "    <form id=\"K\"><table id=\"0\"><field id=\"3\" state=\"Norm\" user=\"u\" date=\"d\">\n  </field>"
      "</table></form>\n  </plan>\n  <plan ver=\"B\">\n  </plan>\n  <plan ver=\"C\"> text </plan>\n</cli>\n");
  auto context = Open(1);
  context->SetFieldState("F", 0, 0, 0, 1, 0, Err, "");
  context->SetFieldState("G", 0, 0, 0, 1, 0, Err, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  const std::string date = Lookup(*context, "F", 0, 0, 0, 1, 0).date;
  const std::string tag = FieldElement(1, 0, "Err", "rv1", date, "");
  // A field's text is its note, white space or not; other text that is not white space stays.
  EXPECT_EQ(StoredChecked(),
            Bars(WithDeclaration("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F\"><table id=\"0\">" + tag +
                                 "</table></form><form id=\"G\"><table id=\"0\">" + tag +
                                 "</table></form><form id=\"H\"/><form id=\"K\"><table id=\"0\">"
                                 "<field id=\"3\" state=\"Norm\" user=\"u\" date=\"d\">&#xA;  </field></table></form>"
                                 "</plan><plan ver=\"B\"/><plan ver=\"C\"> text </plan></cli>")));
  EXPECT_EQ(Lookup(*context, "K", 0, 0, 0, 3, 0).note, "\n  ");
}

// Only "<plan" directly after the declaration's line feed is the older layout.
TEST_F(DocumentFormat, OnlyAPlanDirectlyAfterTheDeclarationIsTheOlderLayout) {
  const std::string plan = "<plan ver=\"A\"><form id=\"F1\"><table id=\"0\">" +
                           FieldElement(1, 0, "Err", "u", "d", "") + "</table></form></plan>";
  // White space before it: not upgraded; the root is then the plan and nothing is found.
  PutStored(Bars(WithDeclaration("\n" + plan)));
  auto spaced = Open(1);
  EXPECT_EQ(Lookup(*spaced, "F1", 0, 0, 0, 1, 0).state, Norm);
  EXPECT_EQ(spaced->GetPlansWithTagsCount(true), 0);
  const std::string before = *Stored();
  EXPECT_EQ(spaced->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), before);
}

// A declaration that differs in any one byte is no declaration: the text is treated as
// absent, left alone while nothing changes and replaced by a new document on the next change.
TEST_F(DocumentFormat, ADeclarationThatDiffersInOneByteIsTreatedAsAbsent) {
  const std::string body = "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\"><table id=\"0\">" +
                           FieldElement(1, 0, "Err", "u", "d", "kept") + "</table></form></plan></cli>";
  const std::string exact = kDeclaration;
  std::vector<std::pair<std::string, std::string>> variants;
  for (size_t at = 0; at < exact.size(); ++at) {
    std::string changed = exact;
    changed[at] = exact[at] == 'x' ? 'y' : 'x';
    variants.emplace_back("byte " + std::to_string(at), Bars(changed + body));
    // The same byte in the other letter case, where it has one.
    if (std::isalpha(static_cast<unsigned char>(exact[at]))) {
      changed[at] = static_cast<char>(std::islower(static_cast<unsigned char>(exact[at])) ? std::toupper(exact[at])
                                                                                          : std::tolower(exact[at]));
      variants.emplace_back("case of byte " + std::to_string(at), Bars(changed + body));
    }
  }
  variants.emplace_back("single quotes", Bars("<?xml version='1.0' encoding='ISO-8859-1' ?>\n" + body));
  variants.emplace_back("byte-order mark", "\xEF\xBB\xBF" + Bars(exact + body));
  variants.emplace_back("carriage return", Bars(exact.substr(0, 44) + "\r\n" + body));
  variants.emplace_back("a space in front", Bars(" " + exact + body));
  for (size_t length = 0; length < exact.size(); ++length)
    variants.emplace_back("cut to " + std::to_string(length), Bars(exact.substr(0, length)));
  variants.emplace_back("the declaration alone", Bars(exact));

  long client = 1000;
  for (const auto& [what, stored] : variants) {
    SCOPED_TRACE(what);
    ++client;
    PutStored(stored, client);
    auto context = Open(1, "rv1", client);
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0), kNoTag);
    EXPECT_EQ(context->GetPlansWithTagsCount(true), 0);
    ASSERT_EQ(context->WriteBuffer(), 0);
    EXPECT_EQ(Stored(client), stored);
    context->SetFieldState("G", 0, 0, 0, 2, 0, Suspect, "");
    ASSERT_EQ(context->WriteBuffer(), 0);
    const std::string date = Lookup(*context, "G", 0, 0, 0, 2, 0).date;
    EXPECT_EQ(StoredChecked(client),
              Bars(WithDeclaration("<cli ver=\"2\" id=\"" + std::to_string(client) +
                                   "\"><plan ver=\"A\"><form id=\"G\"><table id=\"0\">" +
                                   FieldElement(2, 0, "Suspect", "rv1", date, "") + "</table></form></plan></cli>")));
  }
}

TEST_F(DocumentFormat, BarsInNotesComeBackAsQuotesAndEveryOtherByteSurvives) {
  const struct {
    const char* note;
    const char* read_back;
  } cases[] = {
      {"a|b||", "a\"b\"\""},
      {"say \"yes\"", "say \"yes\""},
      {"<b>&amp; ]]> 'x' &", "<b>&amp; ]]> 'x' &"},
      {"two\nlines\r\nthird\rend\t", "two\nlines\r\nthird\rend\t"},
      {" \n ", " \n "},
      {"\x01\x02\x1F control", "\x01\x02\x1F control"},
      {"\xE9t\xE9 \xA0\xFF\x80\x9F", "\xE9t\xE9 \xA0\xFF\x80\x9F"},
      {"field", "field"},
  };
  {
    auto context = Open(1);
    int field = 0;
    for (const auto& c : cases) context->SetFieldState("F1", 0, 0, 0, ++field, 0, Err, c.note);
    ASSERT_EQ(context->WriteBuffer(), 0);
  }
  StoredChecked();
  auto context = Open(1);
  int field = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, ++field, 0).note, c.read_back);
  }
  // Read back and stored once more, the note is as it was read: quotes stay quotes.
  context->SetFieldState("F1", 0, 0, 0, 99, 0, Err, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  auto again = Open(1);
  EXPECT_EQ(Lookup(*again, "F1", 0, 0, 0, 1, 0).note, "a\"b\"\"");
}

// Attribute values keep a bar (written as a character reference), so a form name or user
// code with one, or with a quote, comes back whole and the stored text stays well-formed.
TEST_F(DocumentFormat, BarsAndQuotesInAttributeValuesComeBackWhole) {
  {
    auto context = Open(1, "u|\"x");
    context->SetFieldState("F|1\"", 0, 0, 0, 1, 0, Checked, "n");
    ASSERT_EQ(context->WriteBuffer(), 0);
  }
  const std::string stored = StoredChecked();
  auto context = Open(1);
  const FieldTag tag = Lookup(*context, "F|1\"", 0, 0, 0, 1, 0);
  EXPECT_EQ(tag.state, Checked);
  EXPECT_EQ(tag.user, "u|\"x");
  EXPECT_EQ(tag.note, "n");
}

TEST_F(DocumentFormat, AClientWithoutTagsIsStoredAsAnEmptyValue) {
  PutDocument("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\"><table id=\"0\">" +
              FieldElement(1, 0, "Err", "u", "d", "n") + "</table></form></plan></cli>");
  auto context = Open(1);
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Norm, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(Stored(), std::optional<std::string>(""));
  // The path of the cleared tag stays in the tree.
  EXPECT_EQ(context->GetPlansWithTagsCount(false), 1);

  // "field" anywhere in the text keeps it, case-sensitive: in a form name, or in the name of
  // an element the module does not know; "FIELD" does not.
  const struct {
    const char* what;
    std::string body;
    bool kept;
  } cases[] = {
      {"form name",
       "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"myfield\"><table id=\"0\"/></form></plan></cli>", true},
      {"upper case",
       "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"FIELD\"><table id=\"0\"/></form></plan></cli>", false},
      {"element name", "<cli ver=\"2\" id=\"17\"><fieldset/><plan ver=\"A\"><form id=\"F\"/></plan></cli>", true},
      {"plan letter", "<cli ver=\"2\" id=\"17\"><plan ver=\"field\"/><plan ver=\"A\"><form id=\"F\"/></plan></cli>",
       true},
  };
  long client = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutDocument(c.body, ++client);
    auto other = Open(1, "rv1", client);
    other->SetFieldState("F", 0, 0, 0, 1, 0, Norm, "");  // changes nothing but the mark
    ASSERT_EQ(other->WriteBuffer(), 0);
    if (c.kept) {
      EXPECT_NE(StoredChecked(client), "");
    } else {
      EXPECT_EQ(Stored(client), std::optional<std::string>(""));
    }
  }
}

TEST_F(DocumentFormat, NormWithANoteKeepsAFieldInStateNorm) {
  auto context = Open(1, "ab1");
  context->SetFieldState("F1", 0, 0, 0, 4, 0, Norm, "only a note");
  ASSERT_EQ(context->WriteBuffer(), 0);
  const std::string date = Lookup(*context, "F1", 0, 0, 0, 4, 0).date;
  EXPECT_EQ(StoredChecked(), Bars(WithDeclaration("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\">"
                                                  "<table id=\"0\">" +
                                                  FieldElement(4, 0, "Norm", "ab1", date, "only a note") +
                                                  "</table></form></plan></cli>")));
  const std::vector<AuditEvent> audit = {{kFamily, kClient, 43, 'A', 0, ""}};
  EXPECT_EQ(Audit(), audit);
}

// A hand-made document with line breaks and indentation between its elements is read like
// the compact one; what is stored after a change is the compact text.
TEST_F(DocumentFormat, WhiteSpaceBetweenElementsIsReadAndNotWrittenBack) {
  PutDocument(
      "<cli ver=\"2\" id=\"17\">\n  <plan ver=\"A\">\n    <form id=\"F1\">\n      <table id=\"0\">\n"
      "        <field id=\"1\" state=\"Err\" user=\"u\" date=\"d\">n</field>\n"
      "        <field id=\"2\" state=\"Checked\" user=\"u\" date=\"d\"/>\n"
      "      </table>\n    </form>\n  </plan>\n</cli>\n");
  auto context = Open(1);
  EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0), (FieldTag{Err, "n", "u", "d"}));
  EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 2, 0), (FieldTag{Checked, "", "u", "d"}));
  int counts[6];
  EXPECT_EQ(context->CountAllTags(&counts[0], &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]), 3);
  EXPECT_EQ(counts[5], 1);
  context->SetFieldState("F1", 0, 0, 0, 2, 0, Norm, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  EXPECT_EQ(StoredChecked(),
            Bars(WithDeclaration("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\">"
                                 "<table id=\"0\">" +
                                 FieldElement(1, 0, "Err", "u", "d", "n") + "</table></form></plan></cli>")));
}

// What a person may write by hand and any XML writer may produce: single quotes, spaces
// around "=", a comment, a CDATA section, entity and character references. It is read as
// meant, and the next store writes it in the module's own form, still well-formed.
TEST_F(DocumentFormat, HandMadeXmlConstructsAreReadAndWrittenBackWellFormed) {
  PutStored(Bars(kDeclaration) +
            "<cli ver='2' id='17'><!-- made by hand --><plan ver = 'A' ><form id='F&amp;&#233;'><table id='0'>"
            "<field id='1' state='Err' user='u' date='d'><![CDATA[a<b]]> &amp; &#xE9;&#62; &apos;&quot;</field>"
            "<field id=\"2\" state=|Suspect|/></table></form></plan></cli>");
  auto context = Open(1);
  EXPECT_EQ(Lookup(*context, "F&\xE9", 0, 0, 0, 1, 0), (FieldTag{Err, "a<b & \xE9> '\"", "u", "d"}));
  EXPECT_EQ(Lookup(*context, "F&\xE9", 0, 0, 0, 2, 0), (FieldTag{Suspect, "", "", ""}));
  context->SetFieldState("F&\xE9", 0, 0, 0, 3, 0, Checked, "");
  ASSERT_EQ(context->WriteBuffer(), 0);
  const std::string date = Lookup(*context, "F&\xE9", 0, 0, 0, 3, 0).date;
  EXPECT_EQ(
      StoredChecked(),
      Bars(WithDeclaration("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F&amp;\xE9\"><table id=\"0\">"
                           "<field id=\"1\" state=\"Err\" user=\"u\" date=\"d\">a&lt;b &amp; \xE9&gt; '&quot;</field>"
                           "<field id=\"2\" state=\"Suspect\"/>" +
                           FieldElement(3, 0, "Checked", "rv1", date, "") + "</table></form></plan></cli>")));
}

// A stored document of 49,999 characters is the largest there is: it is read whole, and
// one that a change would make longer is refused whole while the stored one stays.
TEST_F(DocumentFormat, TheLargestDocumentIsReadAndALargerOneIsNotStored) {
  const std::string head =
      "<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F1\"><table id=\"0\"><field id=\"1\" "
      "state=\"Err\" user=\"u\" date=\"d\">";
  const std::string tail = "</field></table></form></plan></cli>";
  const size_t note = 49999 - std::string(kDeclaration).size() - head.size() - tail.size();
  const std::string stored = Bars(WithDeclaration(head + std::string(note, 'n') + tail));
  ASSERT_EQ(stored.size(), 49999u);
  PutStored(stored);
  auto context = Open(1);
  EXPECT_EQ(Lookup(*context, "F1", 0, 0, 0, 1, 0).note, std::string(note, 'n'));
  // The same note, now stamped with a longer user code and the date: past 49,999, refused.
  context->SetFieldState("F1", 0, 0, 0, 1, 0, Err, CString(std::string(note, 'n').c_str()));
  EXPECT_EQ(context->WriteBuffer(), 1);
  EXPECT_EQ(Stored(), stored);
  EXPECT_TRUE(Audit().empty());
  EXPECT_NE(ErrorLog(), "");
}

}  // namespace
}  // namespace acceptance
