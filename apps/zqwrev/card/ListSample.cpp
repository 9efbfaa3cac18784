// The list sample. The dialog is the host's review list template with the review list's look;
// the rows are composed the way the review list composes them (form title and field in bold
// dark blue, user name, user code and date in greys, the note below in near-black). The script
// is made once the rows are in, so that its wheel turns end half way down whatever the rows'
// heights came to.
#include "card/ListSample.h"

#include <afxwin.h>

#include <cstdio>
#include <filesystem>

#include "card/SampleLook.h"
#include "controls/MarkupListCtrl.h"
#include "kits/CIconButton.h"
#include "zqwres/DialogIds.h"

namespace zqwcli {

namespace {

constexpr UINT kListId = 2088;
constexpr UINT kHeadingId = 2011;
constexpr UINT kClientLineId = 2529;
constexpr UINT kCountLineId = 2717;
constexpr UINT kStateStrip = 2001;
constexpr COLORREF kDetailGrey = RGB(76, 76, 76);
constexpr int kWheelStep = 40;  // what one notch scrolls the list
constexpr int kHtmlRows = 30;
constexpr int kPathRow = 15;  // where the path item goes among the rows

struct SampleTag {
  const char* form_title;
  const char* user_name;
  const char* user_code;
  const char* note;
  int image;  // in the state strip: 1 needs review / suspect, 2 error, 3 checked, 4 checked twice, 13 note
};

const SampleTag kTags[] = {
    {"Form 1040 Individual Income Tax Return", "Jane Preparer", "JP", "Check the wages against both W-2 forms.", 1},
    {"Schedule C Profit or Loss From Business", "Robert Reviewer", "RR", "", 3},
    {"Form W-2 Wage and Tax Statement", "", "AB1",
     "Box 1 differs by 12.50 from the figure entered here; ask the client for the corrected form before filing.", 2},
    {"Schedule E Supplemental Income and Loss", "Maria Lopez", "ML", "", 4},
    {"Form 8829 Expenses for Business Use of Your Home", "Jane Preparer", "JP",
     "The square footage does not match last year's return.", 1},
    {"Schedule D Capital Gains and Losses", "Robert Reviewer", "RR", "Cost basis confirmed with the broker.", 13},
};

// One row's markup, piece by piece as the review list puts it together.
CString RowMarkup(const SampleTag& tag, int field, int day) {
  CString row = "<font color='#0000bb'><b>";
  row += tag.form_title;
  row += " </b>Field <b>";
  row.AppendFormat("%d", field);
  row += "</b></font><br>";
  if (*tag.user_name) row.AppendFormat("<font color='#a0a0a0'>%s</font> ", tag.user_name);
  if (*tag.user_code) row.AppendFormat("<font color='#b0b0b0'>(%s)</font> ", tag.user_code);
  row.AppendFormat("<font color='#a0a0a0'>12/%02d/2026 15:%02d</font>", day, (day * 7) % 60);
  if (*tag.note) row.AppendFormat("<br><font color='#101010'>%s</font>", tag.note);
  return row;
}

// A file name as a script text.
std::string Quoted(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

class ListSampleDialog : public CDialog {
 public:
  explicit ListSampleDialog(std::string png_path)
      : CDialog(ZQWRES_DIALOG_REVIEW_LIST), png_path_(std::move(png_path)) {}

  std::string script_error;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetUpSampleButton(go_to_, this, IDOK, 990);
    SetUpSampleButton(print_, this, 1082, 660);
    SetUpSampleButton(remove_all_, this, 2716, 772);
    SetUpSampleButton(close_, this, IDCANCEL, 701);
    CreateList();
    MakeScript();
    return TRUE;
  }

  afx_msg BOOL OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kSamplePaleYellow);
    return TRUE;
  }

  afx_msg void OnPaint() {
    CPaintDC dc(this);
    PaintWords(dc, kHeadingId, "Field review tags: the list control", TRUE, kSampleNavy);
    PaintWords(dc, kClientLineId, "Client 1001, plan A: 30 tags and one file path", FALSE, kDetailGrey);
    PaintWords(dc, kCountLineId, "Scrolled half way down by the wheel; one row selected", FALSE, kDetailGrey);
  }

  DECLARE_MESSAGE_MAP()

 private:
  // Over the placeholder as the review list places it: the placeholder's rectangle taken
  // relative to the dialog's window, used as client coordinates.
  void CreateList() {
    CRect place;
    CWnd* placeholder = GetDlgItem(kListId);
    if (placeholder == nullptr) return;
    placeholder->GetWindowRect(&place);
    CRect window;
    GetWindowRect(&window);
    place.OffsetRect(-window.left, -window.top);
    if (!list_.Create(this, place, kListId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP)) return;
    images_.Create(16, 16, ILC_COLOR8 | ILC_MASK, 16, 0);
    CBitmap strip;
    if (strip.LoadBitmap(kStateStrip)) images_.Add(&strip, RGB(255, 255, 255));
    list_.SetImageList(&images_);
    list_.SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES | MARKUPLIST_STYLE_IMAGES);
    for (int i = 0; i < kHtmlRows; ++i) {
      if (i == kPathRow)
        list_.InsertItem(
            "C:\\ZQW\\Clients\\1001 Lopez, Maria\\2026\\Supporting documents\\Bank statements\\"
            "Second account\\statement-2026-03.pdf",
            13, MARKUPLIST_PATH_TEXT, 0);
      const SampleTag& tag = kTags[i % std::size(kTags)];
      list_.InsertItem(RowMarkup(tag, 1000 + 37 * i, 1 + i % 28), tag.image, MARKUPLIST_HTML_TEXT, 0);
    }
  }

  // Select a row at the top, turn the wheel half way down the list, select a row there,
  // capture, close.
  void MakeScript() {
    SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    ::GetScrollInfo(list_.m_hWnd, SB_VERT, &range);
    const int limit = range.nMax - (range.nPage > 0 ? static_cast<int>(range.nPage) - 1 : 0);
    const int notches = (limit / 2 + kWheelStep / 2) / kWheelStep;
    // Points of the list in the dialog's client area: the hidden placeholder has the list's id
    // and comes first among the dialog's children, so a step naming 2088 would find it.
    CRect list_place;
    list_.GetWindowRect(&list_place);
    ScreenToClient(&list_place);
    auto at = [&](int x, int y) {
      return std::to_string(list_place.left + x) + "," + std::to_string(list_place.top + y);
    };
    std::string script = "click " + at(60, 12) + "\n";
    for (int i = 0; i < notches; ++i) script += "wheel -1\n";
    script += "click " + at(60, 150) + "\n";
    script += "capture " + Quoted(png_path_) + "\n";
    script += "click 2\n";
    char parse_error[256] = "";
    if (!ZqwSetInputScript(script.c_str(), parse_error, sizeof(parse_error)))
      script_error = std::string("the sample's script: ") + parse_error;
  }

  void PaintWords(CDC& dc, UINT control_id, const char* text, BOOL bold, COLORREF colour) {
    CWnd* control = GetDlgItem(static_cast<int>(control_id));
    if (control == nullptr) return;
    CRect place;
    control->GetWindowRect(&place);
    ScreenToClient(&place);
    CFont font;
    LOGFONTA description{};
    description.lfHeight = -12;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    std::snprintf(description.lfFaceName, sizeof(description.lfFaceName), "Arial");
    if (!font.CreateFontIndirect(&description)) return;
    CFont* previous = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &place, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(previous);
  }

  std::string png_path_;
  CMarkupListCtrl list_;
  CImageList images_;
  CIconButton go_to_;
  CIconButton print_;
  CIconButton remove_all_;
  CIconButton close_;
};

BEGIN_MESSAGE_MAP(ListSampleDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

bool RunListSample(const std::string& png_path, std::string& error) {
  const size_t reports_before = ZqwInputReportCount();
  std::error_code ignored;
  std::filesystem::remove(png_path, ignored);
  INT_PTR result = 0;
  {
    ListSampleDialog dialog(png_path);
    result = dialog.DoModal();
    ZqwClearInputScript();
    if (!dialog.script_error.empty()) {
      error = dialog.script_error;
      return false;
    }
  }
  if (result == -1) {
    error = "the sample dialog could not be made";
    return false;
  }
  if (ZqwInputReportCount() > reports_before) {
    error = ZqwInputReportAt(reports_before);
    return false;
  }
  if (!std::filesystem::exists(png_path)) {
    error = "cannot write " + png_path;
    return false;
  }
  return true;
}

}  // namespace zqwcli
