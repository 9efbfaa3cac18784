// ReviewTags_ListForInfo: the review list of a whole client, from the host's client screen.
#include <memory>
#include <new>

#include "dialogs/ReviewList.h"
#include "queries/ReviewTags.h"
#include "store/TaxRev.h"

namespace {

constexpr UINT kReviewListTemplate = 2025;
constexpr UINT kReviewListTitleString = 58557;
constexpr int kClosed = 2;

}  // namespace

int ReviewTags_ListForInfo(int client_id, int family_file_id, int store_selector, int reserved_value, char* user_code,
                           char* heading_text) {
  cTaxRev context;
  context.Initialise(client_id, family_file_id, 0, store_selector, reserved_value, user_code, 0);
  // A client without a document, or one that could not be read, shows an empty list.
  context.ReadBuffer();

  // Declared after the context, so the dialog goes first.
  std::unique_ptr<cReviewList> list(new (std::nothrow) cReviewList(kReviewListTemplate));
  if (!list) return kClosed;
  CString title;
  title.LoadString(kReviewListTitleString);
  CString heading(heading_text);
  list->SetData(&context, &heading, &title);
  list->DisableGoTo();
  return list->DoModal() == kReviewListRemoveAll ? kReviewListRemoveAll : kClosed;
}
