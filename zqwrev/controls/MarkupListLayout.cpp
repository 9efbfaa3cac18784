// CMarkupListCtrl: item heights, renumbering and the vertical scroll range. A height is measured
// when an item is inserted and again only when the width, the style or the item's text changes;
// every walk here is linear in the number of items.
#include <algorithm>

#include "controls/HtmlText.h"
#include "controls/MarkupListCtrl.h"

namespace {

constexpr UINT kWrappedMeasure = DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK;  // 0x610
constexpr UINT kPathMeasure = DT_CALCRECT | DT_SINGLELINE | DT_VCENTER;            // 0x424
constexpr int kImageGap = 10;
constexpr int kCheckBoxRoom = 24;
constexpr int kPlainRoom = 5;
constexpr int kRowPadding = 10;

}  // namespace

HDC CMarkupListCtrl::MeasuringDC() {
  if (measuring_dc_ == nullptr) {
    // Compatible with the screen, not made from the window's own context: asking for that
    // would give the window its surface to paint on before it ever paints, and measuring
    // would pay for it.
    measuring_dc_ = ::CreateCompatibleDC(nullptr);
    if (measuring_dc_ == nullptr) return nullptr;
    measuring_dc_font_ = nullptr;
    measuring_dc_selected_ = nullptr;
  }
  // Selecting a font costs a good part of a short measure, so the list font is selected once;
  // measuring leaves the context's font as it found it.
  if (list_font_.m_hObject != nullptr && list_font_.m_hObject != measuring_dc_selected_) {
    HGDIOBJ previous = ::SelectObject(measuring_dc_, list_font_.m_hObject);
    if (measuring_dc_font_ == nullptr) measuring_dc_font_ = previous;
    measuring_dc_selected_ = list_font_.m_hObject;
  }
  return measuring_dc_;
}

void CMarkupListCtrl::ReleaseMeasuringDC() {
  if (measuring_dc_ == nullptr) return;
  if (measuring_dc_font_ != nullptr) ::SelectObject(measuring_dc_, measuring_dc_font_);
  ::DeleteDC(measuring_dc_);
  measuring_dc_ = nullptr;
  measuring_dc_font_ = nullptr;
  measuring_dc_selected_ = nullptr;
}

int CMarkupListCtrl::CalculateItemHeight(const CString& text, int kind, int image, int width) {
  if (kind != MARKUPLIST_HTML_TEXT && kind != MARKUPLIST_PLAIN_TEXT && kind != MARKUPLIST_PATH_TEXT) return 0;
  int image_width = 0;
  if ((extended_style_ & MARKUPLIST_STYLE_IMAGES) && user_images_ != nullptr && user_images_->GetImageCount() > 0) {
    IMAGEINFO info{};
    if (user_images_->GetImageInfo(image, &info)) image_width = (info.rcImage.right - info.rcImage.left) + kImageGap;
  }
  const int check_box_width = (extended_style_ & MARKUPLIST_STYLE_CHECKBOX) ? kCheckBoxRoom : kPlainRoom;
  const int text_width = width - check_box_width - image_width;

  HDC dc = MeasuringDC();
  if (dc == nullptr) return kRowPadding;
  RECT measured{0, 0, text_width, 0};
  if (kind == MARKUPLIST_HTML_TEXT) {
    measured.bottom = layout_height_;
    DrawHtmlText(dc, text.GetString(), text.GetLength(), &measured, kWrappedMeasure);
  } else {
    ::DrawTextA(dc, text.GetString(), text.GetLength(), &measured,
                kind == MARKUPLIST_PATH_TEXT ? kPathMeasure : kWrappedMeasure);
  }
  return static_cast<int>(measured.bottom - measured.top) + kRowPadding;
}

void CMarkupListCtrl::RecalculateLayout() {
  item_count_ = 0;
  total_height_ = 0;
  item_map_.clear();
  item_map_.reserve(items_.size());
  for (MARKUPLIST_ITEM& item : items_) {
    item.nItemNo = item_count_;
    if (!item.bHeightSpecified)
      item.nHeight = CalculateItemHeight(item.sItemText, item.nKind, item.nImage, layout_width_);
    ++item_count_;
    total_height_ += item.nHeight;
    item_map_.push_back(&item);
  }
}

void CMarkupListCtrl::ReindexItems() {
  item_map_.clear();
  int number = 0;
  for (MARKUPLIST_ITEM& item : items_) {
    item.nItemNo = number++;
    item_map_.push_back(&item);
  }
}

void CMarkupListCtrl::UpdateScrollRange() {
  if (m_hWnd == nullptr) return;
  SCROLLINFO info{
      sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, total_height_, static_cast<UINT>(std::max(layout_height_, 0)), 0, 0};
  SetScrollInfo(SB_VERT, &info, TRUE);
}

int CMarkupListCtrl::ScrollPosition() const { return m_hWnd ? ::GetScrollPos(m_hWnd, SB_VERT) : 0; }

int CMarkupListCtrl::ScrollLimit() const {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  if (m_hWnd == nullptr || !::GetScrollInfo(m_hWnd, SB_VERT, &info)) return 0;
  return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

void CMarkupListCtrl::EnsureVisible(int number) {
  int top = 0;
  const MARKUPLIST_ITEM* found = nullptr;
  for (const MARKUPLIST_ITEM& item : items_) {
    if (item.nItemNo == number) {
      found = &item;
      break;
    }
    top += item.nHeight;
  }
  if (found == nullptr || m_hWnd == nullptr) return;
  const int position = ScrollPosition();
  const int bottom = top + found->nHeight;
  int wanted = position;
  if (top < position) wanted = top;
  else if (position + layout_height_ < bottom) wanted = bottom - layout_height_;
  if (wanted == position) return;
  SetScrollPos(SB_VERT, wanted, TRUE);
  RepaintAll(FALSE);
}
