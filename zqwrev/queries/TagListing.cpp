// Listing every tag of the context's plan as TagInfo_t records, and deleting whole plans.
#include <cstring>

#include "queries/TagInfo.h"
#include "store/ReviewTree.h"
#include "store/TaxRev.h"

using namespace zqwrev::store;

namespace {

// Copies value into a fixed-width field, cut to the field and always terminated.
template <size_t Size>
void CopyCut(char (&field)[Size], const char* value) {
  const std::size_t length = strnlen(value, Size - 1);
  std::memcpy(field, value, length);
  field[length] = '\0';
}

}  // namespace

int cTaxRev::ListAllTags(TagInfo_t** array, int* count, TagInfoCallback callback) {
  if (tree_ == nullptr) return 0;
  CString note;
  TagInfo_t record{};
  record.note = &note;
  int visited = 0;
  // Every plan element walked belongs to the context's letter, its "ver" value.
  record.plan_letter = plan_letter_[0];
  WalkPlanFields(
      *tree_, plan_letter_,
      [&](FM_XMLNode& form) {
        // Not cleared between forms: a form without "id" is listed under the previous name.
        if (const char* id = Attrib(form, "id")) CopyCut(record.form_name, id);
      },
      [&](FM_XMLNode& table) {
        record.table = record.table_instance = record.section_type = 0;
        ForEachAttrib(table, [&](const char* name, const char* value) {
          if (std::strcmp(name, "id") == 0) record.table = ReadNumber(value);
          else if (std::strcmp(name, "inst") == 0) record.table_instance = ReadNumber(value);
          else if (std::strcmp(name, "elem") == 0) record.section_type = ReadNumber(value);
          return true;
        });
        return true;
      },
      [&](FM_XMLNode& field) {
        CopyCut(record.state_name, "Norm");
        record.field_id = record.line = 0;
        note = field.GetData();
        // User and date are not cleared between fields: a field without them shows the
        // previous field's.
        ForEachAttrib(field, [&](const char* name, const char* value) {
          if (std::strcmp(name, "id") == 0) record.field_id = ReadNumber(value);
          else if (std::strcmp(name, "inst") == 0) record.line = ReadNumber(value);
          else if (std::strcmp(name, "state") == 0) CopyCut(record.state_name, value);
          else if (std::strcmp(name, "user") == 0) CopyCut(record.user_code, value);
          else if (std::strcmp(name, "date") == 0) CopyCut(record.date, value);
          return true;
        });
        // The callback may have changed the record; give each call the text it owns.
        record.note = &note;
        if (callback != nullptr) callback(&record, array, count);
        ++visited;
        return true;
      });
  return visited;
}

int cTaxRev::DeleteReviewTags(bool all_plans) {
  if (tree_ == nullptr) return 0;
  unsigned cursor = 0;
  FM_XMLNode* plan = tree_->GetFirst(kPlanTag, nullptr, &cursor);
  while (plan != nullptr) {
    if (all_plans || PlanBelongsTo(*plan, plan_letter_)) {
      plan->RemoveThis();
      changed_ = true;
      audit_flags_[kAuditDeleted] = true;
      // Start again at the first remaining plan.
      cursor = 0;
    }
    plan = tree_->GetNext(kPlanTag, nullptr, &cursor);
  }
  return 0;
}
