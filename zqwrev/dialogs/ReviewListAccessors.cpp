// What the report and the host read of the review list: the rows by index, and the tag the
// user chose with OK.
#include "dialogs/ReviewList.h"

namespace {

// The host's descriptions of the stored state names.
constexpr UINT kStateDescriptionNeedsReview = 809;
constexpr UINT kStateDescriptionNormal = 810;
constexpr UINT kStateDescriptionSuspect = 811;
constexpr UINT kStateDescriptionError = 812;
constexpr UINT kStateDescriptionChecked = 813;
constexpr UINT kStateDescriptionCheckedTwice = 814;

UINT state_description_string(eFieldReviewState state) {
  switch (state) {
    case NeedsRev: return kStateDescriptionNeedsReview;
    case Suspect: return kStateDescriptionSuspect;
    case Err: return kStateDescriptionError;
    case Checked: return kStateDescriptionChecked;
    case CheckedX2: return kStateDescriptionCheckedTwice;
    default: return kStateDescriptionNormal;
  }
}

// The one text GetPrintStateDesc answers with, made at its first use and kept until the
// module is unloaded.
CString& state_description() {
  static CString text;
  return text;
}

// Whether `row` names a row of the array.
bool is_row(const TagInfo_t* rows, int count, int row) { return rows != nullptr && row >= 0 && row < count; }

}  // namespace

int cReviewList::GetRowCount() const { return m_nRowCount; }

char* cReviewList::GetPrintFormName(int row) {
  return is_row(m_pRows, m_nRowCount, row) ? m_pRows[row].form_title : nullptr;
}

int cReviewList::GetPrintFieldID(int row) { return is_row(m_pRows, m_nRowCount, row) ? m_pRows[row].field_id : 0; }

eFieldReviewState cReviewList::GetPrintState(int row) {
  return is_row(m_pRows, m_nRowCount, row) ? FieldReviewStateFromName(m_pRows[row].state_name) : Norm;
}

char* cReviewList::GetPrintStateDesc(int row) {
  CString& text = state_description();
  if (is_row(m_pRows, m_nRowCount, row))
    text.LoadString(state_description_string(FieldReviewStateFromName(m_pRows[row].state_name)));
  else text.Empty();
  // The callers only read it; the interface gives it writable, as the host expects.
  return const_cast<char*>(text.GetString());
}

char* cReviewList::GetPrintUserID(int row) {
  return is_row(m_pRows, m_nRowCount, row) ? m_pRows[row].user_code : nullptr;
}

char* cReviewList::GetPrintUserName(int row) {
  return is_row(m_pRows, m_nRowCount, row) ? m_pRows[row].user_name : nullptr;
}

char* cReviewList::GetPrintDate(int row) { return is_row(m_pRows, m_nRowCount, row) ? m_pRows[row].date : nullptr; }

CString* cReviewList::GetPrintNotes(int row) { return is_row(m_pRows, m_nRowCount, row) ? m_pRows[row].note : nullptr; }

char* cReviewList::GetCurrentForm() { return m_ChosenTag.form_name; }

int cReviewList::GetCurrentTable() { return m_ChosenTag.table; }

int cReviewList::GetCurrentTableInst() { return m_ChosenTag.table_instance; }

int cReviewList::GetCurrentSectionType() { return m_ChosenTag.section_type; }

int cReviewList::GetCurrentField() { return m_ChosenTag.field_id; }

int cReviewList::GetCurrentLine() { return m_ChosenTag.line; }

int cReviewList::GetCurrentSectInstance() { return m_ChosenTag.line; }
