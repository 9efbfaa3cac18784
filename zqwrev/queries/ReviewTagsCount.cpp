// ReviewTags_CountForInfo: the counts the host's client screen shows.
#include "queries/ReviewTags.h"
#include "store/TaxRev.h"

void ReviewTags_CountForInfo(int client_id, int family_file_id, int store_selector, int reserved_value, char* user_code,
                             int* needs_review, int* suspect, int* error, int* checked, int* checked_twice,
                             int* with_note, bool* own_plan_has_tags, bool* any_plan_has_tags) {
  cTaxRev context;
  context.Initialise(client_id, family_file_id, 0, store_selector, reserved_value, user_code, 0);
  // A client without a document, or one that could not be read, counts as having no tags.
  context.ReadBuffer();
  context.CountAllTags(needs_review, suspect, error, checked, checked_twice, with_note);
  if (own_plan_has_tags != nullptr) *own_plan_has_tags = context.GetPlansWithTagsCount(false) != 0;
  if (any_plan_has_tags != nullptr) *any_plan_has_tags = context.GetPlansWithTagsCount(true) != 0;
}
