// Whatever bytes the family store holds for a client, a context reads them without harm:
// every query answers, and an update then stores a well-formed document (or is refused
// whole) in which the update is found again after a new read.
#include <random>

#include "AcceptanceHome.h"
#include "queries/ReviewListCollect.h"

namespace acceptance {
namespace {

// Puts damaged values in the store and takes each through one cycle: open a context, ask every
// query, update a field, write, and read again. The tests differ only in how they make the values
// (by hand, by nesting, by cutting a document, at random); Survive does all the checking. Within a
// test each value gets its own client number, so no value is read over the remains of the one
// before it. CollectNothing is the row callback for a listing that keeps nothing: it hands back
// the count as it got it.
int CollectNothing(TagInfo_t*, TagInfo_t**, int* count) { return *count; }

class StoredValue : public AcceptanceTest {
 protected:
  // Reads value, asks every query, updates one field, stores and reads again.
  void Survive(const std::string& value, long client) {
    PutStored(value, client);
    auto context = Open(1, "rv1", client);
    // The answers are not compared with anything, since garbage has no right answer; these calls
    // only have to return.
    Lookup(*context, "F", 0, 0, 0, 1, 0);
    Lookup(*context, "F", 3, 1, 6, 1, 2);
    int counts[6];
    context->CountAllTags(&counts[0], &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]);
    context->GetPlansWithTagsCount(true);
    context->GetPlansWithTagsCount(false);
    bool note = false;
    context->GetPageState(const_cast<char*>(""), &note);
    int count = 0;
    // Null rows are fine here because CollectNothing never touches them.
    context->ListAllTags(nullptr, &count, CollectNothing);
    TagInfo_t* rows = nullptr;
    int rows_count = 0;
    context->ListAllTags(&rows, &rows_count, ReviewList_CollectTag);
    ReviewList_FreeTags(&rows, &rows_count);
    // The copy is taken before the update and lives to the end of the function, so both objects
    // are also destroyed after the write.
    cTaxRev copy(*context);
    Lookup(copy, "F", 0, 0, 0, 1, 0);

    // None of the hand-made values has this form, so a later find can only come from this update.
    context->SetFieldState("NEWFORM", 0, 0, 0, 77, 0, Err, "after garbage");
    const int written = context->WriteBuffer();
    const std::optional<std::string> stored = Stored(client);
    // The lines below dereference the optional. A failure leaves only Survive, and the caller goes
    // on to the next value.
    ASSERT_TRUE(stored.has_value());
    if (written != 0) {
      EXPECT_EQ(*stored, value) << "a refused store changed the stored value";
      return;
    }
    // Attributes are stored between bars, as in the values below, so a double quote has no place
    // in the result.
    EXPECT_EQ(stored->find('"'), std::string::npos);
    EXPECT_EQ(StrictProblems(*stored, true), "") << *stored;
    // A new context has to get the note from the store, not from the memory of the first one.
    auto reread = Open(1, "rv1", client);
    EXPECT_EQ(Lookup(*reread, "NEWFORM", 0, 0, 0, 77, 0).note, "after garbage");
  }
};

TEST_F(StoredValue, HandMadeGarbage) {
  const std::string d = Bars(kDeclaration);
  // The two strings built with an explicit length contain zero bytes, at which a plain literal
  // would end.
  const std::vector<std::string> values = {
      "|||||||||||||||||||||||||||||||||||||||||||||||||||||||",
      std::string(1, '\xFF') + "garbage",
      d + "garbage",
      d + "<",
      d + "<cli",
      d + "<cli ver=|2",
      d + "<cli ver=|2| id=|17|><plan ver=|A|><form id=|F|><table id=|0|><field id=|1| state=|Err|>unclosed",
      d + "<cli ver=|2| id=|17|><plan ver=|A|></form></plan></cli>",
      d + "<cli ver=|2| id=|17|><plan ver=|A| ver=|B|><form id=|F| id=|G|/></plan></cli>",
      d + "<cli ver=2 id=17><plan ver=A></plan></cli>",
      d + "<cli ver='2' id='17'><plan ver='A'><form id='F'><table id='0'><field id='1' state='Err'/></table></form>"
          "</plan></cli>",
      d + "<cli><plan ver=|A|><form id=|F|><table id=|0|><field id=|1| state=|Err|>&bogus; &#0; &#xFFFFFF; &lt"
          "</field></table></form></plan></cli>",
      d + "<cli><!-- a comment --><?pi data?><!DOCTYPE x><![CDATA[loose]]><plan ver=|A|/></cli>",
      d + "<cli>text before<plan ver=|A|>text<form id=|F|>more</form>after</plan>tail</cli>",
      d + "<\xC0\x80 a\x01=|1| \xFF\xFE=|2|><plan ver=|A|/></\xC0\x80>",
      d + "<1bad -x=|1|/>",
      d + "<a:b xmlns:a=|u| a:c=|1|><plan ver=|A|/></a:b>",
      d + "<cli ver=|2| id=|17|></cli><cli ver=|2| id=|18|><plan ver=|A|/></cli>",
      d + "<plan ver=|A|><form id=|F|><table id=|0|><field id=|1| state=|Err|/></table></form></plan><plan",
      d + "<plan",
      d + "<planet/>",
      d + "\n\n\n",
      d + "<cli ver=|2| id=|17|>" + std::string(5000, '<') + "</cli>",
      d + "<cli ver=|2| id=|17|><plan ver=|A|><form id=|F|><table id=|0|><field id=|1| state=|Err| " +
          [] {
            std::string many;
            // The names a0 to a1999 are all different, so this tests the number of attributes, not
            // repeated ones.
            for (int i = 0; i < 2000; ++i) many += "a" + std::to_string(i) + "=|" + std::to_string(i) + "| ";
            return many;
          }() +
          "/></table></form></plan></cli>",
      std::string("\0\0\0\0\0\0\0\0\0\0", 10),
      d + std::string("<cli ver=|2| id=|17|>\0<plan ver=|A|/></cli>", 40),
  };
  long client = 3000;
  for (const std::string& value : values) {
    SCOPED_TRACE(value.substr(0, 200));
    Survive(value, ++client);
  }
}

TEST_F(StoredValue, DeeplyNestedElements) {
  std::string value = Bars(kDeclaration) + "<cli ver=|2| id=|17|>";
  std::string close;
  // Each round adds seven bytes, three to value and four to close, giving roughly 7000 levels. The
  // 16 leaves room for the final closing tag of six bytes, so the whole stays below 49000.
  while (value.size() + close.size() + 16 < 49000) {
    value += "<a>";
    close += "</a>";
  }
  Survive(value + close + "</cli>", 4000);
  // The same depth again, but the text ends with every element still open.
  Survive(value, 4001);
}

TEST_F(StoredValue, EveryCutOfATaggedDocument) {
  const std::string whole =
      Bars(WithDeclaration("<cli ver=\"2\" id=\"17\"><plan ver=\"A\"><form id=\"F&amp;1\"><table id=\"3\" inst=\"1\" "
                           "elem=\"6\"><field id=\"1\" inst=\"2\" state=\"Err\" user=\"u\" date=\"d\">a &lt; b"
                           "</field></table></form></plan></cli>"));
  long client = 5000;
  // The bounds take in both the empty value and the whole document.
  for (size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    Survive(whole.substr(0, length), ++client);
  }
}

TEST_F(StoredValue, RandomBytes) {
  // The fixed seed repeats the same values on each run with the same library, so a round number in
  // a failure is enough to find its value.
  std::mt19937 random(20250305);
  std::uniform_int_distribution<int> byte(1, 255);
  const std::string alphabet = "<>/=|\"'&;#x!?[]- \n\tclipvrformtabeldistaEN0123456789";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  long client = 7000;
  for (int round = 0; round < 150; ++round) {
    // The remainder by 3 picks the start (nothing, a declaration, a declaration and an open cli)
    // and the remainder by 2 picks raw bytes or markup characters. Round 5, for example, has the
    // open cli followed by markup characters. The six combinations get 25 rounds each.
    std::string value = round % 3 == 0 ? "" : Bars(kDeclaration);
    if (round % 3 == 2) value += "<cli ver=|2| id=|17|>";
    const size_t length = static_cast<size_t>(random() % 400);
    for (size_t i = 0; i < length; ++i)
      value += round % 2 == 0 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    SCOPED_TRACE(round);
    Survive(value, ++client);
  }
}

}  // namespace
}  // namespace acceptance
