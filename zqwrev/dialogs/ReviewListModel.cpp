// The review list's rows: gathered from the review context, put in the host's form order,
// completed with form titles and user names, and handed to the list control as marked-up rows.
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "controls/MarkupListCtrl.h"
#include "dialogs/ReviewList.h"
#include "dialogs/ReviewRowMarkup.h"
#include "dialogs/ReviewRowOrder.h"
#include "dialogs/SortList.h"
#include "dialogs/TaxForms.h"
#include "host/SetupSettings.h"
#include "host/zqwUtil.h"
#include "queries/ReviewListCollect.h"
#include "store/TaxRev.h"

namespace {

// The label between a row's form title and its field id.
constexpr UINT kFieldLabelString = 915;
// GetUserNameFromIndex writes at most this many bytes.
constexpr size_t kUserNameBuffer = 200;

constexpr int kHeadingFontHeight = -16;
constexpr int kDetailFontHeight = -12;

void create_dialog_font(CFont& font, int height) {
  font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

// Copies text into a field of `size` bytes, cut to fit and always terminated.
void copy_field(char* field, size_t size, const char* text) {
  std::snprintf(field, size, "%s", text != nullptr ? text : "");
}

// What a title or a user name was read as. A type of this file's own, so that the lookups
// made of it stay inside the module instead of joining its exported interface (the standard
// library's templates are instantiated with default visibility).
struct ReadText {
  std::string text;
};
using ReadTexts = std::map<std::string, ReadText>;

}  // namespace

cReviewList::cReviewList(int template_id) : CDialog(static_cast<UINT>(template_id), nullptr) {
  create_dialog_font(m_HeadingFont, kHeadingFontHeight);
  create_dialog_font(m_DetailFont, kDetailFontHeight);
  // Without a list control the dialog still opens, prints and ends; it only shows no rows.
  m_pList = new (std::nothrow) CMarkupListCtrl;
  ReviewList_ResetCapacity();
  ReleaseSortList();
}

cReviewList::~cReviewList() {
  m_HeadingFont.DeleteObject();
  m_DetailFont.DeleteObject();
  delete m_pList;
  m_pList = nullptr;
  ReviewList_FreeTags(&m_pRows, &m_nRowCount);
  ReleaseSortList();
  ReviewList_ResetCapacity();
}

void cReviewList::SetData(cTaxRev* context, CString* heading_text, CString* title_text) {
  m_pContext = context;
  m_HeadingText = heading_text != nullptr ? *heading_text : CString();
  m_TitleText = title_text != nullptr ? *title_text : CString();
}

void cReviewList::DisableGoTo() { m_bGoTo = false; }

bool cReviewList::LoadSortOrder(CTaxForms* forms) { return LoadSortList(forms); }

int cReviewList::BuildTheList() {
  if (m_pList == nullptr || m_pContext == nullptr) return m_nRowCount;

  const SetupSettings& settings = CurrentSetupSettings();
  CTaxForms forms;
  forms.Open(settings.return_type, GetProgramYear(settings.year_setting, settings.return_type));
  cSecFile security;
  if (security.Init(CurrentSetupPathText(), settings.return_type, 0)) security.ReadFileHead();

  m_pContext->ListAllTags(&m_pRows, &m_nRowCount, ReviewList_CollectTag);

  if (HeldSortList() != nullptr || LoadSortOrder(&forms)) SortReviewRows(m_pRows, m_nRowCount, HeldSortList());

  CString label;
  label.LoadString(kFieldLabelString);
  // Rows share forms and users, and neither file changes while the list is built: each title
  // and each name is read once.
  ReadTexts titles;
  ReadTexts user_names;
  for (int i = 0; i < m_nRowCount; ++i) {
    TagInfo_t& row = m_pRows[i];
    char title_key[8] = {};
    std::snprintf(title_key, sizeof title_key, "%.3s%c", row.form_name, settings.report_language);
    // The key is its first four bytes, zeros after a short text (the language letter may be one).
    const std::string title_key_bytes(title_key, 4);
    auto title = titles.find(title_key_bytes);
    if (title == titles.end()) title = titles.emplace(title_key_bytes, ReadText{forms.GetFormTitle(title_key)}).first;
    copy_field(row.form_title, sizeof row.form_title, title->second.text.c_str());

    auto name = user_names.find(row.user_code);
    if (name == user_names.end()) {
      char found[kUserNameBuffer] = {};
      security.GetUserNameFromIndex(row.user_code, found);
      found[kUserNameBuffer - 1] = '\0';
      name = user_names.emplace(row.user_code, ReadText{found}).first;
    }
    const char* user_name = name->second.text.c_str();

    const CString note_text = ReviewRowNoteText(row.note);
    const CString markup = ReviewRowMarkup(row, user_name, label, note_text);
    m_pList->InsertItem(markup, ReviewRowImage(row.state_name, !note_text.IsEmpty()), MARKUPLIST_HTML_TEXT, 0);
    // A name too long for the row shows in the list but is not kept for the report.
    if (std::strlen(user_name) < sizeof row.user_name)
      std::memcpy(row.user_name, user_name, std::strlen(user_name) + 1);
  }

  forms.Close();
  return m_nRowCount;
}
