// CIconButton: the owner-drawn icon button. Its looks are chosen at each drawing from the
// pointer, the focus and the pressed state; in high-contrast mode only system colours are used.
#include "kits/CIconButton.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kImageGap = 4;
constexpr int kInset = 3;

// COLORREF holds red in its low byte while a 32-bit pixel holds blue there, so the two ends are
// swapped: RGB(255, 128, 0), which is 0x000080FF, becomes 0x00FF8000.
DWORD pixel_of(COLORREF c) { return (static_cast<DWORD>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The pointer-over copy: every channel between 51 and 204 loses a quarter.
DWORD darker(DWORD p) {
  // Integer division rounds the loss down: 100 becomes 75 and 51 becomes 39, while 50 and 205
  // stay, so near-black and near-white parts keep their tone.
  auto channel = [](DWORD v) { return (v >= 51 && v <= 204) ? v - v / 4 : v; };
  return (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
}

// The disabled copy: the luminance, lifted halfway towards white.
DWORD faded_grey(DWORD p) {
  const DWORD r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // The weights add up to 1000, so the result runs from 128 for black to 255 for white; pure red
  // has luminance 76, halved to 38, and so gives 166.
  const DWORD grey = 128 + (r * 299 + g * 587 + b * 114) / 1000 / 2;
  return (grey << 16) | (grey << 8) | grey;
}

}  // namespace

BEGIN_MESSAGE_MAP(CIconButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CAPTURECHANGED()
ON_WM_ERASEBKGND()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CIconButton::CIconButton() { SetDefaultColours(FALSE); }

CIconButton::~CIconButton() = default;

BOOL CIconButton::IsHighContrast() {
  HIGHCONTRASTA contrast{sizeof(HIGHCONTRASTA), 0, nullptr};
  if (!::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)) return FALSE;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) ? TRUE : FALSE;
}

void CIconButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // The button draws itself from now on.
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

// Setters may run before the button has a window. The background is not erased, because DrawItem
// fills the whole rectangle.
void CIconButton::Repaint(BOOL repaint) {
  if (repaint && m_hWnd) Invalidate(FALSE);
}

BOOL CIconButton::SetBitmaps(UINT bitmap_id, COLORREF key, BOOL repaint) {
  CBitmap loaded;
  if (!loaded.LoadBitmap(bitmap_id)) return FALSE;
  // The other overload copies the pixels, so loaded can free its bitmap on return.
  return SetBitmaps(static_cast<HBITMAP>(loaded.m_hObject), key, repaint);
}

BOOL CIconButton::SetBitmaps(HBITMAP bitmap, COLORREF key, BOOL repaint) {
  BITMAP info{};
  if (bitmap == nullptr || !::GetObjectA(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    return FALSE;
  std::vector<DWORD> normal(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
  const LONG bytes = static_cast<LONG>(normal.size() * sizeof(DWORD));
  // The count matches only for 32 bits per pixel: a 16 by 16 bitmap must give 1024 bytes, while
  // one of 24 bits gives 768 and is refused.
  if (::GetBitmapBits(bitmap, bytes, normal.data()) != bytes) return FALSE;
  const DWORD key_pixel = pixel_of(key);
  std::vector<DWORD> dark = normal, grey = normal;
  for (size_t i = 0; i < normal.size(); ++i) {
    if (normal[i] == key_pixel) continue;  // the key stays the key in every copy
    dark[i] = darker(normal[i]);
    grey[i] = faded_grey(normal[i]);
    // A changed pixel that happens to equal the key would turn transparent, so its lowest blue bit
    // is flipped: with a key of RGB(128, 128, 128), black fades to 0x808080 and is stored as
    // 0x808081.
    if (dark[i] == key_pixel) dark[i] ^= 1;
    if (grey[i] == key_pixel) grey[i] ^= 1;
  }
  // All three bitmaps are made before an old one is dropped, so a failure part way leaves the
  // button's images, key and size as they were.
  CKeyedBitmap made[3];
  const std::vector<DWORD>* sources[3] = {&normal, &dark, &grey};
  for (int i = 0; i < 3; ++i)
    if (!made[i].CreateBitmap(info.bmWidth, info.bmHeight, 1, 32, sources[i]->data())) return FALSE;
  for (int i = 0; i < 3; ++i) {
    images_[i].DeleteObject();
    images_[i].Attach(made[i].Detach());
  }
  key_ = key;
  image_size_ = SIZE{info.bmWidth, info.bmHeight};
  Repaint(repaint);
  return TRUE;
}

void CIconButton::ClearBitmaps(BOOL repaint) {
  for (auto& image : images_) image.DeleteObject();
  image_size_ = SIZE{0, 0};
  Repaint(repaint);
}

void CIconButton::SetCaptionColour(Look look, COLORREF colour, BOOL repaint) {
  if (look < 0 || look >= LOOK_COUNT) return;
  caption_colours_[look] = colour;
  custom_caption_[look] = true;
  Repaint(repaint);
}

void CIconButton::SetBackgroundColour(Look look, COLORREF colour, BOOL repaint) {
  if (look < 0 || look >= LOOK_COUNT) return;
  background_colours_[look] = colour;
  custom_background_[look] = true;
  Repaint(repaint);
}

COLORREF CIconButton::GetCaptionColour(Look look) const {
  if (look < 0 || look >= LOOK_COUNT) return CLR_INVALID;
  // Without a custom colour the system colour is read afresh, not taken from the stored copy, so a
  // change of scheme needs only the repaint in OnSysColorChange.
  return custom_caption_[look] ? caption_colours_[look] : ::GetSysColor(COLOR_BTNTEXT);
}

COLORREF CIconButton::GetBackgroundColour(Look look) const {
  if (look < 0 || look >= LOOK_COUNT) return CLR_INVALID;
  return custom_background_[look] ? background_colours_[look] : ::GetSysColor(COLOR_BTNFACE);
}

void CIconButton::SetDefaultColours(BOOL repaint) {
  for (int i = 0; i < LOOK_COUNT; ++i) {
    custom_caption_[i] = custom_background_[i] = false;
    caption_colours_[i] = ::GetSysColor(COLOR_BTNTEXT);
    background_colours_[i] = ::GetSysColor(COLOR_BTNFACE);
  }
  Repaint(repaint);
}

void CIconButton::SetFlat(BOOL flat, BOOL repaint) {
  flat_ = flat != FALSE;
  Repaint(repaint);
}

void CIconButton::SetDrawFocusRect(BOOL draw, BOOL repaint) {
  draw_focus_rect_ = draw != FALSE;
  Repaint(repaint);
}

void CIconButton::SetImagePlacement(ImagePlacement placement, BOOL repaint) {
  placement_ = placement;
  Repaint(repaint);
}

void CIconButton::SetCaptionFormat(UINT draw_text_flags, BOOL repaint) {
  caption_format_ = draw_text_flags;
  Repaint(repaint);
}

// The pointer wins over the focus, the same order DrawItem uses; but DrawItem takes the focus from
// the item state it is given, whereas this asks the system.
CIconButton::Look CIconButton::CurrentLook() const {
  if (pointer_over_) return LOOK_POINTER_OVER;
  if (m_hWnd && ::GetFocus() == m_hWnd) return LOOK_FOCUSED;
  return LOOK_POINTER_AWAY;
}

void CIconButton::SetPointerOver(bool over) {
  if (pointer_over_ == over) return;
  pointer_over_ = over;
  Invalidate(FALSE);
}

void CIconButton::OnMouseMove(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  const bool inside = client.PtInRect(point) != FALSE;
  // TME_LEAVE tracking ends once it has reported, so it is asked for again at each entry. While
  // the button holds the capture, moves outside the client area arrive here too and turn the
  // pointer-over look off.
  if (inside && !pointer_over_) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
  }
  SetPointerOver(inside);
  CButton::OnMouseMove(flags, point);
}

void CIconButton::OnMouseLeave() {
  SetPointerOver(false);
  CButton::OnMouseLeave();
}

void CIconButton::OnCaptureChanged(CWnd* window) {
  // After a press the pointer may have been released elsewhere.
  POINT cursor;
  ::GetCursorPos(&cursor);
  if (::WindowFromPoint(cursor) != m_hWnd) SetPointerOver(false);
  CButton::OnCaptureChanged(window);
}

// TRUE says the erasing is done; DrawItem paints the whole area, and erasing it first would
// flicker.
BOOL CIconButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CIconButton::OnSysColorChange() {
  Invalidate(FALSE);
  CButton::OnSysColorChange();
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw == nullptr) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  if (dc == nullptr) return;
  // The DC belongs to the caller, so RestoreDC at the end puts back the font, colours and
  // background mode changed on the way.
  const int saved = dc->SaveDC();
  const bool pressed = (draw->itemState & ODS_SELECTED) != 0;
  const bool focused = (draw->itemState & ODS_FOCUS) != 0;
  const bool disabled = (draw->itemState & ODS_DISABLED) != 0;
  const bool high_contrast = IsHighContrast() != FALSE;
  const Look look = pointer_over_ ? LOOK_POINTER_OVER : (focused ? LOOK_FOCUSED : LOOK_POINTER_AWAY);

  CRect rect(draw->rcItem);
  const COLORREF background = high_contrast ? ::GetSysColor(COLOR_BTNFACE) : GetBackgroundColour(look);
  COLORREF caption = high_contrast ? ::GetSysColor(COLOR_BTNTEXT) : GetCaptionColour(look);
  if (disabled) caption = ::GetSysColor(COLOR_GRAYTEXT);
  dc->FillSolidRect(&rect, background);

  CRect edge = rect;
  if (flat_) {
    if (pressed) dc->DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
    else if (pointer_over_ && !disabled) dc->DrawEdge(&edge, BDR_RAISEDINNER, BF_RECT);
  } else {
    if (draw->itemState & ODS_DEFAULT) {
      dc->FrameRect(&edge, CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOWFRAME)));
      edge.DeflateRect(1, 1);
    }
    dc->DrawEdge(&edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  // In this mode the looks all share the same two colours, so a frame marks the focus instead.
  if (high_contrast && focused) dc->FrameRect(&rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNTEXT)));

  CRect content = rect;
  content.DeflateRect(kInset, kInset);
  if (pressed) content.OffsetRect(1, 1);

  CString text;
  GetWindowText(text);
  CFont* font = GetFont();
  // The font must be selected before the caption is measured, or the size would not match what is
  // drawn.
  if (font && font->m_hObject) dc->SelectObject(font);
  const bool has_image = image_size_.cx > 0 && image_size_.cy > 0;
  const bool side_by_side = placement_ == IMAGE_LEFT_OF_CAPTION || placement_ == IMAGE_RIGHT_OF_CAPTION;
  // The caption's room and its measured size.
  CRect room = content;
  if (has_image && side_by_side) room.right -= image_size_.cx + kImageGap;
  if (has_image && !side_by_side) room.bottom -= image_size_.cy + kImageGap;
  CRect measured(0, 0, std::max(1, room.Width()), 0);
  // The vertical position is computed below, so the flags for it are removed. DT_CALCRECT must go
  // as well, because with it the final DrawText would only measure.
  const UINT flags = (caption_format_ & ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM | DT_CALCRECT)) | DT_CENTER;
  if (!text.IsEmpty()) dc->DrawText(text, &measured, flags | DT_CALCRECT);
  // DT_CALCRECT can widen a single line beyond the room it was given, so the width is cut back to
  // it.
  const int text_width = text.IsEmpty() ? 0 : std::min<int>(measured.Width(), room.Width());
  const int text_height = text.IsEmpty() ? 0 : measured.Height();

  // Image and caption as one block, centred.
  CRect image_rect, text_rect;
  if (side_by_side) {
    // With an unpressed button of 100 by 30, a 16 by 16 image on the left and a caption 40 wide,
    // content runs from 3 to 97: total is 16 + 4 + 40 = 60, x is 3 + (94 - 60) / 2 = 20, the image
    // spans 20 to 36 and the caption 40 to 80.
    const int total = (has_image ? image_size_.cx + (text_width ? kImageGap : 0) : 0) + text_width;
    int x = content.left + std::max(0, (content.Width() - total) / 2);
    const int image_top = content.top + (content.Height() - image_size_.cy) / 2;
    const int text_top = content.top + std::max(0, (content.Height() - text_height) / 2);
    if (placement_ == IMAGE_LEFT_OF_CAPTION) {
      if (has_image) image_rect = CRect(x, image_top, x + image_size_.cx, image_top + image_size_.cy);
      if (has_image) x += image_size_.cx + (text_width ? kImageGap : 0);
      text_rect = CRect(x, text_top, x + text_width, text_top + text_height);
    } else {
      text_rect = CRect(x, text_top, x + text_width, text_top + text_height);
      x += text_width + (text_width ? kImageGap : 0);
      if (has_image) image_rect = CRect(x, image_top, x + image_size_.cx, image_top + image_size_.cy);
    }
  } else {
    // The same sum downwards: in an unpressed button 60 high, an image of 32 above a caption of 13
    // gives total 49 and y = 3 + (54 - 49) / 2 = 5, so the image spans 5 to 37 and the caption 41
    // to 54.
    const int total = (has_image ? image_size_.cy + (text_height ? kImageGap : 0) : 0) + text_height;
    int y = content.top + std::max(0, (content.Height() - total) / 2);
    const int image_left = content.left + (content.Width() - image_size_.cx) / 2;
    const int text_left = content.left + std::max(0, (content.Width() - text_width) / 2);
    if (placement_ == IMAGE_ABOVE_CAPTION) {
      if (has_image) image_rect = CRect(image_left, y, image_left + image_size_.cx, y + image_size_.cy);
      if (has_image) y += image_size_.cy + (text_height ? kImageGap : 0);
      text_rect = CRect(text_left, y, text_left + text_width, y + text_height);
    } else {
      text_rect = CRect(text_left, y, text_left + text_width, y + text_height);
      y += text_height + (text_height ? kImageGap : 0);
      if (has_image) image_rect = CRect(image_left, y, image_left + image_size_.cx, y + image_size_.cy);
    }
  }

  if (has_image) {
    // Disabled is tested first, so a disabled button shows the grey copy even with the pointer
    // over it.
    const int which = disabled ? 2 : ((pointer_over_ || pressed) ? 1 : 0);
    images_[which].DrawTransparent(dc, image_rect, key_, FALSE);
  }
  if (!text.IsEmpty()) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(caption);
    dc->DrawText(text, &text_rect, flags);
  }
  if (focused && draw_focus_rect_) {
    // Taken from rect, not content, so the focus rectangle stays put while pressed content shifts
    // by a pixel.
    CRect focus = rect;
    focus.DeflateRect(kInset, kInset);
    dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc->SetBkColor(background);
    dc->DrawFocusRect(&focus);
  }
  dc->RestoreDC(saved);
}
