// Measures shared by the report's pages and entries.
#pragma once

#include <afxwin.h>

namespace report {

// The height of a font as created: the magnitude of its stored (negative) height; 0 for a
// font not yet created.
inline int FontHeight(const CFont& font) {
  LOGFONTA log{};
  if (!font.GetLogFont(&log)) return 0;
  return log.lfHeight < 0 ? -log.lfHeight : log.lfHeight;
}

}  // namespace report
