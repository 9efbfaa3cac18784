// Tag counts per state and the plans that carry tags: read-only walks over every plan element
// of the context's letter (all of them, not only the first).
#include <cstring>

#include "store/ReviewTree.h"
#include "store/TaxRev.h"

using namespace zqwrev::store;

int cTaxRev::CountAllTags(int* needs_review, int* suspect, int* error, int* checked, int* checked_twice,
                          int* with_note) {
  // Counters by state value; index 0 (Norm) is counted nowhere.
  int by_state[6] = {};
  int notes = 0;
  if (tree_ != nullptr) {
    WalkPlanFields(
        *tree_, plan_letter_, [](FM_XMLNode&) {}, [](FM_XMLNode&) { return true; },
        [&](FM_XMLNode& field) {
          if (field.GetData()[0] != '\0') ++notes;
          ForEachAttrib(field, [&](const char* name, const char* value) {
            if (std::strcmp(name, "state") == 0) ++by_state[FieldReviewStateFromName(value)];
            return true;
          });
          return true;
        });
  }
  int* const counters[] = {needs_review, suspect, error, checked, checked_twice};
  int total = notes;
  for (int state = NeedsRev; state <= CheckedX2; ++state) {
    if (counters[state - 1] != nullptr) *counters[state - 1] = by_state[state];
    total += by_state[state];
  }
  if (with_note != nullptr) *with_note = notes;
  return total;
}

int cTaxRev::GetPlansWithTagsCount(bool all_plans) {
  if (tree_ == nullptr) return 0;
  int count = 0;
  ForEachChild(*tree_, kPlanTag, [&](FM_XMLNode& plan) {
    if ((all_plans || PlanBelongsTo(plan, plan_letter_)) && HasChild(plan, kFormTag)) ++count;
    return true;
  });
  return count;
}
