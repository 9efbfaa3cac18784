// The most pressing review state of one form page. The precedence is not the numeric order
// of the states: an error outweighs everything, then suspect, needs review, checked, and
// checked twice last, so one checked field outweighs any number checked twice.
#include <cstring>

#include "store/ReviewTree.h"
#include "store/TaxRev.h"

using namespace zqwrev::store;

namespace {

int Rank(eFieldReviewState state) {
  switch (state) {
    case Err: return 5;
    case Suspect: return 4;
    case NeedsRev: return 3;
    case Checked: return 2;
    case CheckedX2: return 1;
    default: return 0;
  }
}

}  // namespace

eFieldReviewState cTaxRev::GetPageState(char* form_name, bool* has_note) {
  bool note_found = false;
  eFieldReviewState result = Norm;
  if (tree_ != nullptr) {
    const char* name = form_name != nullptr ? form_name : "";
    const size_t name_length = std::strlen(name);
    FM_XMLNode* plan = FindPlan(*tree_, plan_letter_);
    // The page is the first form whose "id" begins with the name: the host asks by page, and
    // a page name is the beginning of its form's name.
    FM_XMLNode* form = plan == nullptr ? nullptr : FindChild(*plan, kFormTag, [&](const FM_XMLNode& element) {
      bool begins = false;
      ForEachAttrib(element, [&](const char* attrib, const char* value) {
        begins = std::strcmp(attrib, "id") == 0 && std::strncmp(value, name, name_length) == 0;
        return !begins;
      });
      return begins;
    });
    if (form != nullptr) {
      int best_rank = 0;
      // Once an error is found nothing can outrank it: the walk stops there, and the note
      // flag tells only about the fields visited so far.
      WalkFormFields(
          *form, [&](FM_XMLNode&) { return result != Err; },
          [&](FM_XMLNode& field) {
            if (result == Err) return false;
            const bool field_has_note = field.GetData()[0] != '\0';
            ForEachAttrib(field, [&](const char* attrib, const char* value) {
              if (result == Err) return false;
              if (field_has_note) note_found = true;
              if (std::strcmp(attrib, "state") == 0) {
                const eFieldReviewState state = FieldReviewStateFromName(value);
                if (Rank(state) > best_rank) {
                  result = state;
                  best_rank = Rank(state);
                }
              }
              return true;
            });
            return true;
          });
    }
  }
  if (has_note != nullptr) *has_note = note_found;
  return result;
}
