// CMarkupListCtrl: construction, the window, and the operations on the items. Items live in a
// list in display order; the map beside it finds an item by number and is rebuilt whenever the
// items are renumbered. Painting is in MarkupListPainting.cpp, input and notifications in
// MarkupListInput.cpp, heights and scrolling in MarkupListLayout.cpp.
#include "controls/MarkupListCtrl.h"

#include <cstring>
#include <iterator>

namespace {

constexpr UINT kCheckBoxBitmap = 485;
constexpr COLORREF kCheckBoxMask = RGB(255, 0, 255);
constexpr int kCheckBoxSize = 16;

}  // namespace

BEGIN_MESSAGE_MAP(CMarkupListCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_DESTROY()
ON_WM_SETCURSOR()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CMarkupListCtrl::CMarkupListCtrl() {
  CreateListFont();
  if (check_images_.Create(kCheckBoxSize, kCheckBoxSize, ILC_COLOR24 | ILC_MASK, 4, 4)) {
    CBitmap boxes;
    if (boxes.LoadBitmap(kCheckBoxBitmap)) check_images_.Add(&boxes, kCheckBoxMask);
  }
}

CMarkupListCtrl::~CMarkupListCtrl() {
  DeleteAllItems();
  ReleaseMeasuringDC();
  // A window that still exists is destroyed here, while this object can still take its last
  // messages. The user image list is the caller's and stays.
  if (m_hWnd) DestroyWindow();
  check_images_.DeleteImageList();
  list_font_.DeleteObject();
}

BOOL CMarkupListCtrl::CreateListFont() {
  LOGFONTA description{};
  description.lfHeight = -11;
  description.lfWeight = FW_NORMAL;
  std::strcpy(description.lfFaceName, "Tahoma");
  return list_font_.CreateFontIndirect(&description);
}

BOOL CMarkupListCtrl::Create(CWnd* parent, const RECT& rect, UINT id, DWORD style) {
  // A window destroyed before took the list font with it; a new window gets a new one.
  if (list_font_.m_hObject == nullptr) CreateListFont();
  ReleaseMeasuringDC();
  LPCSTR window_class = AfxRegisterWndClass(CS_DBLCLKS);
  if (window_class == nullptr || !CWnd::Create(window_class, "MarkupListCtrl", style, rect, parent, id)) return FALSE;
  // The size handler may have run during creation; the rectangle given is what counts here.
  layout_width_ = rect.right - rect.left;
  layout_height_ = rect.bottom - rect.top;
  control_id_ = id;
  if (items_.empty()) {
    total_height_ = 0;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    SetScrollInfo(SB_VERT, &info, TRUE);
  } else {
    // Items inserted before the window existed were measured without its width.
    RecalculateLayout();
    UpdateScrollRange();
  }
  return TRUE;
}

void CMarkupListCtrl::SetImageList(CImageList* images) { user_images_ = images; }

void CMarkupListCtrl::SetExtendedStyle(DWORD style) {
  extended_style_ = style;
  RecalculateLayout();
  UpdateScrollRange();
  RepaintAll(FALSE);
}

DWORD CMarkupListCtrl::GetExtendedStyle() const { return extended_style_; }

int CMarkupListCtrl::InsertItem(const CString& text, int image, int kind, int height) {
  MARKUPLIST_ITEM& item = items_.emplace_back();
  item.sItemText = text;
  item.nKind = kind;
  item.nImage = image;
  item.nItemNo = item_count_;
  if (height != 0) {
    item.nHeight = height;
    item.bHeightSpecified = TRUE;
  } else {
    item.nHeight = CalculateItemHeight(item.sItemText, kind, image, layout_width_);
  }
  ++item_count_;
  total_height_ += item.nHeight;
  item_map_.push_back(&item);
  // A bar that appears narrows the client area; the size handler then lays every item out
  // again, this one included, and counts and enters them afresh.
  UpdateScrollRange();
  return item_count_ - 1;
}

BOOL CMarkupListCtrl::DeleteItem(int number) {
  if (FindItem(number) == nullptr) return FALSE;
  const auto position = std::next(items_.begin(), number);  // numbers are positions
  total_height_ -= position->nHeight;
  item_map_.clear();  // entered again below, renumbered
  items_.erase(position);
  // The selection stays on its item: the items after the deleted one move up a number.
  if (selected_item_ == number) selected_item_ = -1;
  else if (selected_item_ > number) --selected_item_;
  // Counted before the range changes: a bar that goes away relayouts and recounts the items.
  --item_count_;
  UpdateScrollRange();
  ReindexItems();
  RepaintAll(FALSE);
  return TRUE;
}

void CMarkupListCtrl::DeleteAllItems() {
  items_.clear();
  item_map_.clear();
  item_count_ = 0;
  total_height_ = 0;
}

int CMarkupListCtrl::GetSelectedItem() const { return selected_item_; }

int CMarkupListCtrl::GetItemCount() const { return item_count_; }

MARKUPLIST_ITEM* CMarkupListCtrl::FindItem(int number) const {
  return number >= 0 && static_cast<size_t>(number) < item_map_.size() ? item_map_[static_cast<size_t>(number)]
                                                                       : nullptr;
}

void CMarkupListCtrl::RepaintAll(BOOL erase) {
  if (m_hWnd != nullptr) Invalidate(erase);
}

void CMarkupListCtrl::RepaintItem(const MARKUPLIST_ITEM* item, BOOL erase) {
  if (m_hWnd != nullptr && item != nullptr) InvalidateRect(&item->rcItem, erase);
}

CString CMarkupListCtrl::GetItemText(int number) const {
  const MARKUPLIST_ITEM* item = FindItem(number);
  return item ? item->sItemText : CString();
}

void CMarkupListCtrl::SetItemText(int number, const CString& text, BOOL recalculate) {
  MARKUPLIST_ITEM* item = FindItem(number);
  if (item == nullptr) return;
  item->sItemText = text;
  if (recalculate) {
    item->bHeightSpecified = FALSE;
    RecalculateLayout();
    UpdateScrollRange();
    RepaintAll(FALSE);
  } else {
    RepaintItem(item, FALSE);
  }
}

DWORD CMarkupListCtrl::GetItemData(int number) const {
  const MARKUPLIST_ITEM* item = FindItem(number);
  return item ? item->lItemData : 0;
}

BOOL CMarkupListCtrl::SetItemData(int number, DWORD data) {
  MARKUPLIST_ITEM* item = FindItem(number);
  if (item == nullptr) return FALSE;
  item->lItemData = data;
  return TRUE;
}

int CMarkupListCtrl::GetItemImage(int number) const {
  const MARKUPLIST_ITEM* item = FindItem(number);
  return item ? item->nImage : 0;
}

BOOL CMarkupListCtrl::SetItemImage(int number, int image) {
  MARKUPLIST_ITEM* item = FindItem(number);
  if (item == nullptr) return FALSE;
  item->nImage = image;
  RepaintItem(item, FALSE);
  return TRUE;
}

BOOL CMarkupListCtrl::GetItemCheck(int number) const {
  const MARKUPLIST_ITEM* item = FindItem(number);
  return item ? item->bChecked : FALSE;
}

void CMarkupListCtrl::SetItemCheck(int number, BOOL checked) {
  MARKUPLIST_ITEM* item = FindItem(number);
  if (item == nullptr) return;
  item->bChecked = checked;
  RepaintItem(item, FALSE);
}

CRect CMarkupListCtrl::GetItemRect(int number) const {
  const MARKUPLIST_ITEM* item = FindItem(number);
  return item ? item->rcItem : CRect();
}
