/*
 * Creates fonts from a full description, from separate values or from a point size, and hands each
 * new handle to Attach.
 */
#include "afx/CFont.h"

#include <cstring>

#include "afx/CDC.h"

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strike_out, BYTE char_set, BYTE out_precision, BYTE clip_precision, BYTE quality,
                       BYTE pitch_and_family, LPCSTR face) {
  return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strike_out, char_set,
                              out_precision, clip_precision, quality, pitch_and_family, face));
}

BOOL CFont::CreatePointFont(int tenths, LPCSTR face, CDC* dc) {
  LOGFONTA font{};
  const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  // 720 is ten tenths times 72 points per inch: 120 tenths at 96 dpi gives -16. The negative sign
  // asks for character height, not cell height.
  font.lfHeight = -::MulDiv(tenths, dpi, 720);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  // The zeroed structure keeps the last byte as terminator when a long name is cut.
  if (face) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&font);
}

int CFont::GetLogFont(LOGFONTA* font) const { return ::GetObjectA(m_hObject, sizeof(LOGFONTA), font); }

CFont::~CFont() = default;
