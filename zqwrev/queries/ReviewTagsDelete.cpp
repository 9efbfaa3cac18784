// ReviewTags_DeleteForInfo: removing review tags after the user's confirmation. What is asked
// depends on where tags are: only in this return's own plan, only in other plans, or in both.
#include "afx/msgbox.h"
#include "host/zqwUtil.h"
#include "queries/ReviewTags.h"
#include "store/TaxRev.h"

namespace {

// The right to delete review tags.
constexpr short kDeleteTagsRight = 1024;
// The help context of the confirmation questions.
constexpr UINT kDeleteHelpContext = 48;
// The host's questions.
constexpr UINT kAskDeleteOwnPlan = 815;         // OK deletes the own plan's tags
constexpr UINT kAskDeleteOwnOrAllPlans = 3114;  // Yes all plans, No the own plan only
constexpr UINT kAskDeleteOtherPlans = 3115;     // OK deletes all plans (only others have tags)

enum class Deletion { kNothing, kOwnPlan, kAllPlans };

Deletion AskWhatToDelete(bool own_has_tags, bool others_have_tags) {
  if (own_has_tags && others_have_tags) {
    switch (AfxMessageBox(kAskDeleteOwnOrAllPlans, MB_YESNOCANCEL, kDeleteHelpContext)) {
      case IDYES: return Deletion::kAllPlans;
      case IDNO: return Deletion::kOwnPlan;
      default: return Deletion::kNothing;
    }
  }
  if (own_has_tags)
    return AfxMessageBox(kAskDeleteOwnPlan, MB_OKCANCEL, kDeleteHelpContext) == IDOK ? Deletion::kOwnPlan
                                                                                     : Deletion::kNothing;
  if (others_have_tags)
    return AfxMessageBox(kAskDeleteOtherPlans, MB_OKCANCEL, kDeleteHelpContext) == IDOK ? Deletion::kAllPlans
                                                                                        : Deletion::kNothing;
  return Deletion::kNothing;
}

}  // namespace

void ReviewTags_DeleteForInfo(int client_id, int family_file_id, int store_selector, int reserved_value,
                              char* user_code) {
  if (!bHasSecurityAccess(kDeleteTagsRight)) return;
  cTaxRev context;
  context.Initialise(client_id, family_file_id, 0, store_selector, reserved_value, user_code, 0);
  context.ReadBuffer();
  const int own = context.GetPlansWithTagsCount(false);
  const int others = context.GetPlansWithTagsCount(true) - own;
  const Deletion deletion = AskWhatToDelete(own > 0, others > 0);
  if (deletion == Deletion::kNothing) return;
  context.DeleteReviewTags(deletion == Deletion::kAllPlans);
  // A store that fails is logged by WriteBuffer, and the stored tags stay as they were.
  context.WriteBuffer();
}
