// CMarkupListCtrl: painting. Every paint goes through an off-screen surface over the paint
// context's clip box and lays the items out from the scroll position down, remembering where
// each was drawn for the mouse's hit tests; the default item painter skips an item outside the
// clip box before it draws anything, so rows out of view cost only that test.
#include <cstring>

#include "controls/HtmlText.h"
#include "controls/MarkupListCtrl.h"
#include "kits/COffscreenDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kCheckBoxLeft = 3;
constexpr int kCheckBoxHalf = 8;
constexpr int kCheckBoxRoom = 19;  // where an image starts after the check box
constexpr int kImageInset = 5;
constexpr int kImageGap = 10;
constexpr int kTextAfterCheckBox = 21;
constexpr int kTextAfterEdge = 5;
constexpr int kTextTopPadding = 5;

// Draws a path on one line, centred vertically, shortened with an ellipsis to the rectangle's
// width. A path the shortening buffer cannot hold, or that cannot be shortened, is drawn whole.
void DrawPathText(CDC* dc, const CString& text, CRect& rect) {
  constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER;
  char path[MAX_PATH];
  const int length = text.GetLength();
  if (length < MAX_PATH && rect.Width() > 0) {
    std::memcpy(path, text.GetString(), static_cast<size_t>(length) + 1);
    if (::PathCompactPathA(dc->GetSafeHdc(), path, static_cast<UINT>(rect.Width()))) {
      dc->DrawText(path, -1, &rect, kFormat);
      return;
    }
  }
  dc->DrawText(text, &rect, kFormat);
}

}  // namespace

BOOL CMarkupListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CMarkupListCtrl::OnPaint() {
  CPaintDC paint(this);
  {
    COffscreenDC surface(&paint);
    CFont* previous_font = list_font_.m_hObject ? surface.SelectObject(&list_font_) : nullptr;
    surface.GetClipBox(&painting_clip_);
    painting_dc_ = &surface;
    CRect row;
    GetClientRect(&row);
    row.OffsetRect(0, -ScrollPosition());
    int top = row.top;
    for (MARKUPLIST_ITEM& item : items_) {
      row.top = top;
      row.bottom = top + item.nHeight;
      DrawItem(&surface, row, &item, item.nItemNo == selected_item_);
      item.rcItem = row;
      top = row.bottom;
    }
    painting_dc_ = nullptr;
    if (previous_font) surface.SelectObject(previous_font);
  }
}

void CMarkupListCtrl::DrawItem(CDC* dc, CRect rect, MARKUPLIST_ITEM* item, BOOL selected) {
  if (dc == nullptr || item == nullptr) return;
  // A painter that narrows the clip itself before calling this one only costs itself time.
  CRect clip = painting_clip_;
  if (dc != painting_dc_) dc->GetClipBox(&clip);
  if (rect.bottom < clip.top || rect.top > clip.bottom) return;

  dc->FillSolidRect(&rect, selected ? selection_colour_ : kWhite);
  if (extended_style_ & MARKUPLIST_STYLE_GRIDLINES) {
    CRect edge = rect;
    dc->DrawEdge(&edge, BDR_SUNKENINNER, BF_FLAT | BF_LEFT | BF_BOTTOM);
  }

  const bool check_box = (extended_style_ & MARKUPLIST_STYLE_CHECKBOX) != 0;
  int x = rect.left;
  if (check_box) {
    check_images_.Draw(dc, item->bChecked ? 1 : 0,
                       CPoint(rect.left + kCheckBoxLeft, rect.top + rect.Height() / 2 - kCheckBoxHalf),
                       ILD_TRANSPARENT);
    x = rect.left + kCheckBoxRoom;
  }
  CRect image_rect;
  bool image_read = false;
  if ((extended_style_ & MARKUPLIST_STYLE_IMAGES) && user_images_ != nullptr) {
    // Image 0 gives the width for every item.
    IMAGEINFO info{};
    image_read = user_images_->GetImageInfo(0, &info) != FALSE;
    if (image_read) image_rect = info.rcImage;
    user_images_->Draw(dc, item->nImage, CPoint(x + kImageInset, rect.top + kImageInset), ILD_TRANSPARENT);
  }

  CRect text_rect = rect;
  text_rect.left = (image_read && !image_rect.IsRectEmpty() ? rect.left + image_rect.Width() + kImageGap : rect.left) +
                   (check_box ? kTextAfterCheckBox : kTextAfterEdge);
  if (!item->bHeightSpecified) text_rect.top += kTextTopPadding;
  const COLORREF previous_colour = dc->SetTextColor(kBlack);
  switch (item->nKind) {
    case MARKUPLIST_HTML_TEXT:
      DrawHtmlText(dc->GetSafeHdc(), item->sItemText.GetString(), item->sItemText.GetLength(), &text_rect,
                   DT_WORDBREAK);
      break;
    case MARKUPLIST_PLAIN_TEXT: dc->DrawText(item->sItemText, &text_rect, DT_WORDBREAK); break;
    case MARKUPLIST_PATH_TEXT: DrawPathText(dc, item->sItemText, text_rect); break;
    default: break;
  }
  dc->SetTextColor(previous_colour);
  if (has_focus_ && selected) dc->DrawFocusRect(&rect);
}
