// CMarkupListCtrl: keyboard, mouse, wheel, scroll bar, focus, size, cursor and destruction, and
// the notifications they send. A notification goes to the window's parent of the moment; the
// parent may change the list while it handles one, so an item is looked up again by number
// after every send instead of being trusted across it.
#include <algorithm>

#include "controls/MarkupListCtrl.h"

namespace {

// Pixels moved for each wheel message; only the sign of the delta is read, so 120 and 240 both
// move 40.
constexpr int kWheelStep = 40;
constexpr int kScrollStep = 50;
constexpr int kCheckBoxLeft = 3;
constexpr int kCheckBoxRight = 18;
constexpr int kCheckBoxHalf = 8;
constexpr int kCheckBoxHeight = 15;

// With an item top of 100 and a height of 40, the box starts at 100 + 20 - 8 = 112 and ends at
// 127. PtInRect leaves out the right and bottom edges, so y from 112 to 126 hits.
bool InCheckBox(const CRect& item, CPoint point) {
  const int top = item.top + item.Height() / 2 - kCheckBoxHalf;
  return CRect(item.left + kCheckBoxLeft, top, item.left + kCheckBoxRight, top + kCheckBoxHeight).PtInRect(point);
}

}  // namespace

// The send is synchronous, so the record can live on the stack. Its values are taken from the item
// beforehand, and `item` may dangle once this returns if the parent deleted it.
void CMarkupListCtrl::Notify(UINT code, const MARKUPLIST_ITEM* item) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  NM_MARKUPLISTCTRL record{};
  record.hdr.hwndFrom = m_hWnd;
  record.hdr.idFrom = control_id_;
  record.hdr.code = code;
  record.nItemNo = item ? item->nItemNo : -1;
  if (item) record.sItemText = item->sItemText;
  record.lItemData = item ? item->lItemData : 0;
  record.bChecked = item ? item->bChecked : FALSE;
  ::SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(control_id_), reinterpret_cast<LPARAM>(&record));
}

void CMarkupListCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  Notify(MARKUPLIST_LBUTTONDOWN, nullptr);
  // Cleared only after the first notification, so a parent that asks for the selection while
  // handling it still gets the old one.
  selected_item_ = -1;
  int hit = -1;
  for (const MARKUPLIST_ITEM& item : items_) {
    if (item.rcItem.PtInRect(point)) {
      hit = item.nItemNo;
      break;
    }
  }
  // A click that hits no item leaves -1, for which the lookup gives null; the selection then stays
  // empty and the parent is told of item -1.
  MARKUPLIST_ITEM* item = FindItem(hit);
  if (item != nullptr && (extended_style_ & MARKUPLIST_STYLE_CHECKBOX) && InCheckBox(item->rcItem, point)) {
    item->bChecked = !item->bChecked;
    Notify(MARKUPLIST_ITEMCHECKED, item);
    item = FindItem(hit);
  }
  if (item != nullptr) selected_item_ = item->nItemNo;
  Notify(MARKUPLIST_SELECTIONCHANGED, item);
  RepaintAll(FALSE);
}

void CMarkupListCtrl::OnLButtonDblClk(UINT, CPoint) { Notify(MARKUPLIST_LBUTTONDBLCLICK, nullptr); }

void CMarkupListCtrl::OnRButtonDown(UINT, CPoint) { Notify(MARKUPLIST_RBUTTONDOWN, nullptr); }

// Without these codes a dialog would take the arrow keys for moving between its controls, and
// OnKeyDown would not see them.
UINT CMarkupListCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

// With nothing selected, Up picks the first item and Down the last. At either end the selection
// stays put, yet the notification is still sent.
void CMarkupListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_UP || key == VK_DOWN) {
    // An empty list has nothing to select, whichever way.
    if (item_count_ > 0) {
      if (key == VK_UP) {
        if (selected_item_ == -1) selected_item_ = 0;
        else if (selected_item_ > 0) --selected_item_;
      } else {
        if (selected_item_ == -1) selected_item_ = item_count_ - 1;
        else if (selected_item_ < item_count_ - 1) ++selected_item_;
      }
    }
    EnsureVisible(selected_item_);
    RepaintAll(FALSE);
    if (const MARKUPLIST_ITEM* item = FindItem(selected_item_)) Notify(MARKUPLIST_SELECTIONCHANGED, item);
  } else if (key == VK_SPACE && (extended_style_ & MARKUPLIST_STYLE_CHECKBOX)) {
    if (MARKUPLIST_ITEM* item = FindItem(selected_item_)) {
      item->bChecked = !item->bChecked;
      // Repainted before the send, because the pointer may no longer be valid after it.
      RepaintItem(item, FALSE);
      Notify(MARKUPLIST_ITEMCHECKED, item);
    }
  }
  CWnd::OnKeyDown(key, repeat, flags);
}

BOOL CMarkupListCtrl::OnMouseWheel(UINT, short delta, CPoint) {
  const int position = ScrollPosition();
  // The sign bit set: turned towards the user, which moves the view down the list.
  const int wanted = delta < 0 ? std::min(position + kWheelStep, ScrollLimit()) : std::max(position - kWheelStep, 0);
  SetScrollPos(SB_VERT, wanted, TRUE);
  UpdateWindow();
  RepaintAll(TRUE);
  return TRUE;
}

// Line and page codes both move 50 pixels, clamped to the range: from 30, a step up lands on 0. At
// the limit the handler returns with no repaint.
void CMarkupListCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  const int current = ScrollPosition();
  switch (code) {
    case SB_LINEDOWN:
    case SB_PAGEDOWN: {
      const int limit = ScrollLimit();
      if (current >= limit) return;
      SetScrollPos(SB_VERT, std::min(current + kScrollStep, limit), TRUE);
      break;
    }
    case SB_LINEUP:
    case SB_PAGEUP:
      if (current <= 0) return;
      SetScrollPos(SB_VERT, std::max(current - kScrollStep, 0), TRUE);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The 16 bits of the message's position would not do for a long list.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      if (GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS))
        SetScrollPos(SB_VERT, info.nTrackPos, code == SB_THUMBPOSITION ? TRUE : FALSE);
      break;
    }
    default: break;
  }
  // Invalidating first lets UpdateWindow paint at once, so the list follows a dragged thumb.
  RepaintAll(TRUE);
  UpdateWindow();
  CWnd::OnVScroll(code, position, bar);
}

void CMarkupListCtrl::OnSetFocus(CWnd* old_focus) {
  CWnd::OnSetFocus(old_focus);
  has_focus_ = TRUE;
  RepaintItem(FindItem(selected_item_), TRUE);
}

void CMarkupListCtrl::OnKillFocus(CWnd* new_focus) {
  CWnd::OnKillFocus(new_focus);
  has_focus_ = FALSE;
  RepaintItem(FindItem(selected_item_), TRUE);
}

// The new size must be stored before the relayout, and the scroll range follows from the heights
// that yields.
void CMarkupListCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  layout_width_ = cx;
  layout_height_ = cy;
  RecalculateLayout();
  UpdateScrollRange();
  RepaintAll(FALSE);
}

BOOL CMarkupListCtrl::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  // TRUE ends the cursor processing, so the arrow just set stays.
  return TRUE;
}

void CMarkupListCtrl::OnDestroy() {
  CWnd::OnDestroy();
  // Released before the font is deleted, since a font should not be deleted while a device context
  // has it selected.
  ReleaseMeasuringDC();
  list_font_.DeleteObject();
}
