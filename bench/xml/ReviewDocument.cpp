/*
 * Builds a synthetic XML tree and returns its text with a matching list of field addresses. A
 * fixed skeleton of plans, forms and tables comes first, then fields are dealt round the tables
 * one at a time. The whole tree is serialised after each addition, so the real writer, escapes
 * included, decides when the size limit is reached.
 */
#include "ReviewDocument.h"

#include <string>

#include "host/zqwflat.h"

// The length bounds the copy, so the chunk needs no terminating NUL.
int AppendToString(void* context, const char* chunk, int length) {
  static_cast<std::string*>(context)->append(chunk, static_cast<std::size_t>(length));
  return length;
}

namespace {

std::string Text(const FM_XMLNode& root) {
  std::string text;
  root.Serialize(&text, AppendToString, false, 0);
  return text;
}

}  // namespace

ReviewDocument MakeReviewDocument(std::size_t size_below, Escapes escapes) {
  static const char* const kStates[] = {"NeedsRev", "Suspect", "Err", "Checked", "CheckedX2", "Norm"};
  static const char* const kPlans[] = {"A", "B", "0"};
  FM_XMLNode root("cli", nullptr);
  root.SetAttrib("ver", "2");
  root.SetAttrib("id", "17");
  std::vector<FM_XMLNode*> tables;
  std::vector<FieldAddress> table_addresses;
  for (const char* plan_letter : kPlans) {
    FM_XMLNode* plan = root.MakeChildEnd("plan", nullptr);
    plan->SetAttrib("ver", plan_letter);
    for (int f = 0; f < 6; ++f) {
      FM_XMLNode* form = plan->MakeChildEnd("form", nullptr);
      const std::string form_name = "F" + std::to_string(1040 + f * 7);
      form->SetAttrib("id", form_name.c_str());
      for (int t = 0; t < 4; ++t) {
        FM_XMLNode* table = form->MakeChildEnd("table", nullptr);
        table->SetAttrib("id", std::to_string(t).c_str());
        tables.push_back(table);
        table_addresses.push_back({plan_letter, form_name, t, 0});
      }
    }
  }
  ReviewDocument document;
  for (int n = 0;; ++n) {
    // With 3 * 6 * 4 = 72 tables, n = 100 gives slot 28: plan B, form F1047, table 0, field 200.
    const std::size_t slot = static_cast<std::size_t>(n) % tables.size();
    // As 72 is a multiple of 4, every fourth note always lands in a table with id 0.
    const bool escaped = escapes == Escapes::kEveryNote || n % 4 == 0;
    const std::string note = escaped ? "Checked against the \"1099\" from the bank & broker, note " + std::to_string(n)
                                     : "Checked against the 1099 from the bank and broker, note " + std::to_string(n);
    FM_XMLNode* field = tables[slot]->MakeChildEnd("field", note.c_str());
    field->SetAttrib("id", std::to_string(100 + n).c_str());
    field->SetAttrib("inst", std::to_string(n % 3).c_str());
    field->SetAttrib("state", kStates[n % 6]);
    field->SetAttrib("user", "ABCDE");
    field->SetAttrib("date", "2025-03-05 14:07:31");
    std::string text = Text(root);
    if (text.size() >= size_below) {
      // The field that reached the limit is taken out before its address is recorded, so text and
      // fields stay in step.
      field->RemoveThis();
      document.text = Text(root);
      return document;
    }
    FieldAddress address = table_addresses[slot];
    address.field = 100 + n;
    document.fields.push_back(address);
  }
}
