// CIconButton: an owner-drawn push button that shows an image and a caption, in three looks:
// pointer over it, pointer away, and keyboard focus (with the pointer away).
//
// The images come from one bitmap with a key colour that stays transparent: the bitmap
// itself for the normal look; a darker copy for the pointer-over and pressed looks (each
// colour channel between 51 and 204 reduced by a quarter); a faded grey copy when the button
// is disabled. Each look has a caption and a background colour; a flat button shows an edge
// only while the pointer is over it or it is pressed. In high-contrast mode
// (SPI_GETHIGHCONTRAST) the button draws with the system colours only: colours set here are
// kept but not used until the mode is off again.
//
// Attach it to a dialog's button with SubclassDlgItem (it makes the button owner-drawn), then
// set it up; every setter repaints unless told not to.
#pragma once

#include "zqwkits_export.h"

#include <afxwin.h>

#include "kits/CKeyedBitmap.h"

class ZQWKITS_API CIconButton : public CButton {
 public:
  enum Look { LOOK_POINTER_OVER = 0, LOOK_POINTER_AWAY = 1, LOOK_FOCUSED = 2, LOOK_COUNT = 3 };
  enum ImagePlacement { IMAGE_LEFT_OF_CAPTION, IMAGE_RIGHT_OF_CAPTION, IMAGE_ABOVE_CAPTION, IMAGE_BELOW_CAPTION };

  CIconButton();
  ~CIconButton() override;

  // Makes the three images from bitmap resource `bitmap_id` (found through the chain of
  // resource modules); `key` is the transparent colour. FALSE, keeping the images the button
  // had, when there is no such bitmap.
  BOOL SetBitmaps(UINT bitmap_id, COLORREF key, BOOL repaint = TRUE);
  // The same from a bitmap of the caller's, which is copied (the caller keeps it).
  BOOL SetBitmaps(HBITMAP bitmap, COLORREF key, BOOL repaint = TRUE);
  void ClearBitmaps(BOOL repaint = TRUE);

  void SetCaptionColour(Look look, COLORREF colour, BOOL repaint = TRUE);
  void SetBackgroundColour(Look look, COLORREF colour, BOOL repaint = TRUE);
  COLORREF GetCaptionColour(Look look) const;
  COLORREF GetBackgroundColour(Look look) const;
  // Back to the system's button colours for every look.
  void SetDefaultColours(BOOL repaint = TRUE);

  void SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
  // Draws the focus rectangle when the button has the focus (also when flat).
  void SetDrawFocusRect(BOOL draw = TRUE, BOOL repaint = TRUE);
  void SetImagePlacement(ImagePlacement placement, BOOL repaint = TRUE);
  // DrawText flags for the caption (DT_WORDBREAK wraps it); it is always centred vertically.
  void SetCaptionFormat(UINT draw_text_flags, BOOL repaint = TRUE);

  BOOL IsPointerOver() const { return pointer_over_; }
  // The look the button would be drawn in now.
  Look CurrentLook() const;
  static BOOL IsHighContrast();

  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSysColorChange();
  DECLARE_MESSAGE_MAP()

 private:
  void Repaint(BOOL repaint);
  void SetPointerOver(bool over);

  CKeyedBitmap images_[3];  // normal, darker (pointer over, pressed), grey (disabled)
  COLORREF key_ = RGB(0, 255, 255);
  SIZE image_size_{0, 0};
  COLORREF caption_colours_[LOOK_COUNT];
  COLORREF background_colours_[LOOK_COUNT];
  bool custom_caption_[LOOK_COUNT] = {false, false, false};
  bool custom_background_[LOOK_COUNT] = {false, false, false};
  bool flat_ = true;
  bool draw_focus_rect_ = true;
  bool pointer_over_ = false;
  ImagePlacement placement_ = IMAGE_LEFT_OF_CAPTION;
  UINT caption_format_ = DT_SINGLELINE;
};
