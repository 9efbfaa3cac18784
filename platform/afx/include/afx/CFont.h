// CFont: a font from a LOGFONT (see CreateFontIndirectA).
#pragma once

#include "zqwafx_export.h"

#include "afx/CGdiObject.h"

class CDC;

class ZQWAFX_API CFont : public CGdiObject {
 public:
  CFont() = default;
  ~CFont() override;  // out of line: the class's vtable lives in the framework library
  BOOL CreateFontIndirect(const LOGFONTA* font);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strike_out, BYTE char_set, BYTE out_precision, BYTE clip_precision, BYTE quality,
                  BYTE pitch_and_family, LPCSTR face);
  // `tenths` of a point, converted with the resolution of `dc` (NULL: the screen, 96 dpi).
  BOOL CreatePointFont(int tenths, LPCSTR face, CDC* dc = nullptr);
  // The LOGFONT the font was created from; 0 without a font.
  int GetLogFont(LOGFONTA* font) const;
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
  static CFont* FromHandle(HFONT font);
};
