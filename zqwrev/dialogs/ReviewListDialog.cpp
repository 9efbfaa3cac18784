// The review list dialog's window side: opening (buttons, list control, state images, rows),
// the go-to, close, remove-all and print commands, and the painting of its own look.
#include "controls/MarkupListCtrl.h"
#include "dialogs/DialogLook.h"
#include "dialogs/ReviewList.h"
#include "host/zqwUtil.h"
#include "store/TaxRev.h"

using namespace zqwrev::dialogs;

namespace {

// Controls of the host's template.
constexpr UINT kGoToButton = IDOK;
constexpr UINT kCancelButton = IDCANCEL;
constexpr UINT kRemoveAllButton = 2716;
constexpr UINT kPrintButton = 1082;
constexpr int kListPlaceholder = 2088;
constexpr int kHeadingControl = 2011;
constexpr int kHeadingTextArea = 2529;
constexpr int kTitleTextArea = 2717;

// The host's button bitmaps.
constexpr UINT kGoToBitmap = 990;
constexpr UINT kCancelBitmap = 701;
constexpr UINT kRemoveAllBitmap = 772;
constexpr UINT kPrintBitmap = 660;
// The strip of state images the rows show, 16 by 16 pixels each, white transparent.
constexpr UINT kStateImageStrip = 2001;
constexpr int kStateImageSize = 16;
constexpr int kStateImageRoom = 16;
constexpr COLORREF kStateImageMask = RGB(255, 255, 255);

// The right to remove review tags.
constexpr short kRemoveTagsRight = 1024;

// Text-drawing format of the painted texts: word break.
constexpr int kPaintedTextFormat = DT_WORDBREAK;

// A list made in OnInitDialog would come last in the tab order, after the buttons: the dialog's
// focus, given to its first tab stop when it is shown, would then rest on a button, and Enter
// would press that button instead of going to the chosen tag. The list takes the placeholder's
// place instead, just before it, so that it is also the control 2088 found first.
void take_placeholder_place(HWND list, HWND placeholder) {
  HWND before = ::GetWindow(placeholder, GW_HWNDPREV);
  ::SetWindowPos(list, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void cReviewList::DoDataExchange(CDataExchange* exchange) { CDialog::DoDataExchange(exchange); }

BOOL cReviewList::OnInitDialog() {
  struct ButtonSetup {
    CIconButton& button;
    UINT control;
    UINT bitmap;
  };
  const ButtonSetup buttons[] = {{m_GoToButton, kGoToButton, kGoToBitmap},
                                 {m_CancelButton, kCancelButton, kCancelBitmap},
                                 {m_RemoveAllButton, kRemoveAllButton, kRemoveAllBitmap},
                                 {m_PrintButton, kPrintButton, kPrintBitmap}};
  for (const ButtonSetup& setup : buttons) {
    SetUpIconButton(setup.button, this, setup.control, setup.bitmap);
    SetIconButtonBackground(setup.button);
  }

  if (m_pList != nullptr) {
    // The placeholder's rectangle relative to the dialog's window, frame and caption included.
    CRect rect;
    CWnd* placeholder = GetDlgItem(kListPlaceholder);
    if (placeholder != nullptr) placeholder->GetWindowRect(&rect);
    CRect window;
    GetWindowRect(&window);
    rect.OffsetRect(-window.left, -window.top);
    if (m_pList->Create(this, rect, kListPlaceholder, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP) &&
        placeholder != nullptr)
      take_placeholder_place(m_pList->m_hWnd, placeholder->m_hWnd);

    m_Images.Create(kStateImageSize, kStateImageSize, ILC_COLOR8 | ILC_MASK, kStateImageRoom, 0);
    CBitmap strip;
    if (strip.LoadBitmap(kStateImageStrip)) {
      m_Images.Add(&strip, kStateImageMask);
      strip.DeleteObject();
    }
    m_pList->SetImageList(&m_Images);
    m_pList->SetExtendedStyle(MARKUPLIST_STYLE_GRIDLINES | MARKUPLIST_STYLE_IMAGES);
  }

  BuildTheList();
  CDialog::OnInitDialog();

  m_GoToButton.EnableWindow(FALSE);
  m_GoToButton.ShowWindow(m_bGoTo ? SW_SHOW : SW_HIDE);
  if (!bHasSecurityAccess(kRemoveTagsRight)) m_RemoveAllButton.EnableWindow(FALSE);
  return 0;
}

void cReviewList::OnListSelChange(NMHDR*, LRESULT*) {
  if (m_pList == nullptr) return;
  m_GoToButton.EnableWindow(m_bGoTo && m_pList->GetSelectedItem() >= 0);
}

void cReviewList::OnListGo(NMHDR*, LRESULT*) { OnOK(); }

void cReviewList::OnOK() {
  if (!m_bGoTo) return;
  if (!UpdateData(TRUE)) return;
  if (m_pList != nullptr) {
    const int selected = m_pList->GetSelectedItem();
    // The list and the rows are built together; a selection past the rows chooses nothing.
    if (m_pRows != nullptr && selected >= 0 && selected < m_nRowCount) m_ChosenTag = m_pRows[selected];
  }
  EndDialog(IDOK);
}

void cReviewList::OnCancel() { EndDialog(IDCANCEL); }

void cReviewList::OnRemoveAll() { EndDialog(kReviewListRemoveAll); }

void cReviewList::OnPaint() {
  CDialog::OnPaint();
  CString heading;
  if (CWnd* control = GetDlgItem(kHeadingControl)) control->GetWindowText(heading);
  PaintWords(kHeadingControl, heading, &m_HeadingFont, kHeadingColour, kPaintedTextFormat);
  PaintWords(kHeadingTextArea, m_HeadingText, &m_DetailFont, kHeadingColour, kPaintedTextFormat);
  PaintWords(kTitleTextArea, m_TitleText, &m_DetailFont, kHeadingColour, kPaintedTextFormat);
}

void cReviewList::PaintWords(int control_id, CString text, CFont* font, COLORREF colour, int format) {
  PaintWordsOn(this, control_id, text, font, colour, format);
}

BOOL cReviewList::OnEraseBkgnd(CDC* dc) { return EraseDialogBackground(this, dc); }

LRESULT cReviewList::OnNcHitTest(CPoint point) { return ClientHitAsCaption(CDialog::OnNcHitTest(point)); }

BEGIN_MESSAGE_MAP(cReviewList, CDialog)
ON_BN_CLICKED(kRemoveAllButton, &cReviewList::OnRemoveAll)
ON_BN_CLICKED(kPrintButton, &cReviewList::OnPrint)
ON_NOTIFY(MARKUPLIST_SELECTIONCHANGED, kListPlaceholder, &cReviewList::OnListSelChange)
ON_NOTIFY(MARKUPLIST_LBUTTONDOWN, kListPlaceholder, &cReviewList::OnListSelChange)
ON_NOTIFY(MARKUPLIST_RBUTTONDOWN, kListPlaceholder, &cReviewList::OnListSelChange)
ON_NOTIFY(MARKUPLIST_LBUTTONDBLCLICK, kListPlaceholder, &cReviewList::OnListGo)
ON_NOTIFY(MARKUPLIST_ITEMCHECKED, kListPlaceholder, &cReviewList::OnListSelChange)
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
