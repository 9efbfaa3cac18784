// CMarkupListCtrl: a child window with a vertical, scrolling list of items of different
// heights. Each item is a short text, either plain, a path shortened with an ellipsis, or
// marked up with the HTML subset of DrawHtmlText; items may show an image from the caller's
// image list and a check box. One item can be selected. The parent hears of clicks, selection
// changes and check changes through WM_NOTIFY with an NM_MARKUPLISTCTRL record.
//
// Item heights are measured once, at insertion, and again only when the width, the style or
// the item's text changes; painting goes through an off-screen surface and skips the items
// outside the clip box, so a long list costs no more to paint than a short one.
#pragma once

#include <afxwin.h>

#include <list>
#include <vector>

#include "host/zqwrev_api.h"

// Extended style bits.
inline constexpr DWORD MARKUPLIST_STYLE_CHECKBOX = 1;   // every item shows a check box at its left
inline constexpr DWORD MARKUPLIST_STYLE_GRIDLINES = 2;  // a flat edge along each item's left and bottom
inline constexpr DWORD MARKUPLIST_STYLE_IMAGES = 4;     // every item shows its image

// Item kinds.
inline constexpr int MARKUPLIST_HTML_TEXT = 1;   // marked-up text, wrapped
inline constexpr int MARKUPLIST_PLAIN_TEXT = 2;  // plain text, wrapped
inline constexpr int MARKUPLIST_PATH_TEXT = 3;   // one line, shortened with an ellipsis, centred vertically

// Notification codes.
inline constexpr UINT MARKUPLIST_SELECTIONCHANGED = 1;
inline constexpr UINT MARKUPLIST_LBUTTONDOWN = 2;
inline constexpr UINT MARKUPLIST_RBUTTONDOWN = 3;
inline constexpr UINT MARKUPLIST_LBUTTONDBLCLICK = 4;
inline constexpr UINT MARKUPLIST_ITEMCHECKED = 5;

// One item, owned by the control.
struct MARKUPLIST_ITEM {
  int nItemNo = -1;  // 0-based position in the list; -1 until inserted
  int nHeight = 0;
  int nKind = MARKUPLIST_PLAIN_TEXT;
  CString sItemText;
  DWORD lItemData = 0;
  CRect rcItem;  // where the item was drawn at the last paint, client coordinates
  BOOL bChecked = FALSE;
  BOOL bHeightSpecified = FALSE;  // a height given at insertion is never recomputed
  int nImage = 0;
};

// What every notification carries. It lives only while the notification is being sent.
struct NM_MARKUPLISTCTRL {
  NMHDR hdr;
  int nItemNo;        // -1 when no item is named
  CString sItemText;  // empty when no item is named
  DWORD lItemData;    // 0 when no item is named
  BOOL bChecked;      // FALSE when no item is named
};

class ZQWREV_API CMarkupListCtrl : public CWnd {
 public:
  CMarkupListCtrl();
  ~CMarkupListCtrl() override;

  // Creates the window in `parent` at `rect` (parent coordinates) with control id `id`.
  BOOL Create(CWnd* parent, const RECT& rect, UINT id, DWORD style);

  // The caller's item images; not owned, may be null. Does not relayout.
  void SetImageList(CImageList* images);
  void SetExtendedStyle(DWORD style);
  DWORD GetExtendedStyle() const;

  // Appends an item; height 0 measures it. Returns the new item's number.
  int InsertItem(const CString& text, int image, int kind, int height);
  BOOL DeleteItem(int item);
  // Frees every item; selection, scroll range and display are left alone.
  void DeleteAllItems();
  int GetSelectedItem() const;
  int GetItemCount() const;

  CString GetItemText(int item) const;
  void SetItemText(int item, const CString& text, BOOL recalculate);
  DWORD GetItemData(int item) const;
  BOOL SetItemData(int item, DWORD data);
  int GetItemImage(int item) const;
  BOOL SetItemImage(int item, int image);
  BOOL GetItemCheck(int item) const;
  void SetItemCheck(int item, BOOL checked);
  // The item's rectangle at the last paint; empty for a missing item.
  CRect GetItemRect(int item) const;
  // Scrolls the least amount that shows the whole item.
  void EnsureVisible(int item);

  // Paints one item; a derived class may paint differently.
  virtual void DrawItem(CDC* dc, CRect rect, MARKUPLIST_ITEM* item, BOOL selected);

 protected:
  int CalculateItemHeight(const CString& text, int kind, int image, int width);
  void RecalculateLayout();
  void ReindexItems();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old_focus);
  afx_msg void OnKillFocus(CWnd* new_focus);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hit_test, UINT message);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // The members below may change with the implementation; the public interface above may not.
  MARKUPLIST_ITEM* FindItem(int item) const;
  // Sends WM_NOTIFY to the current parent with a record made for this send; `item` may be null.
  void Notify(UINT code, const MARKUPLIST_ITEM* item);
  // Range 0 .. total height, the layout height as page; the bar is redrawn.
  void UpdateScrollRange();
  // Repaint the whole control, or the item's last-drawn rectangle; nothing without a window.
  void RepaintAll(BOOL erase);
  void RepaintItem(const MARKUPLIST_ITEM* item, BOOL erase);
  // The vertical scroll position, and the largest it can take (0 without a window).
  int ScrollPosition() const;
  int ScrollLimit() const;
  BOOL CreateListFont();

  // Item heights are measured on one memory context kept with the list font selected, so that
  // inserting a row costs its measuring and nothing else. Null until first needed; let go on
  // WM_DESTROY, on Create and on destruction.
  HDC MeasuringDC();
  void ReleaseMeasuringDC();

  std::list<MARKUPLIST_ITEM> items_;  // display (insertion) order
  // Numbers are positions, 0 .. count - 1, so the map from number to item is a vector indexed
  // by number; it is rebuilt whenever the items are renumbered.
  std::vector<MARKUPLIST_ITEM*> item_map_;
  int item_count_ = 0;
  UINT control_id_ = 0;
  int total_height_ = 0;
  int layout_width_ = 0;
  int layout_height_ = 0;
  CFont list_font_;
  COLORREF selection_colour_ = RGB(127, 202, 254);
  int selected_item_ = -1;
  BOOL has_focus_ = FALSE;
  DWORD extended_style_ = 0;
  CImageList check_images_;
  CImageList* user_images_ = nullptr;
  // During a paint: the surface being painted and its clip box, so that the default painter's
  // clip test on each of many rows costs a comparison and no call.
  const CDC* painting_dc_ = nullptr;
  CRect painting_clip_;
  HDC measuring_dc_ = nullptr;
  HGDIOBJ measuring_dc_font_ = nullptr;      // what the measuring context had selected before
  HGDIOBJ measuring_dc_selected_ = nullptr;  // the list font this object selected into it
};
