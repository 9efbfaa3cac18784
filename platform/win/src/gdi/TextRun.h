// Drawing one run of text on one line: the primitive under TextOut, ExtTextOut and DrawText.
#pragma once

#include <optional>
#include <string_view>

#include "gdi/DeviceContext.h"

namespace zqw::gdi {

struct TextRun {
  std::string_view text;
  POINT cell_top_left{};     // device coordinates of the top-left of the row of cells
  int underline_index = -1;  // a mnemonic underline, -1 for none
  bool opaque = false;       // fill the cells with the background colour first
  std::optional<RECT> clip;  // device coordinates; in addition to the DC's clip
};

// Draws the run in the DC's font and text colour; FALSE when there is nothing to draw on.
// Records it on a fixed-metrics DC.
bool DrawTextRun(DeviceContext& dc, const TextRun& run);

// Fills a device rectangle with a colour (no pen, no brush), clipped; records it as a fill.
bool FillDeviceRect(DeviceContext& dc, const RECT& device, COLORREF colour);

}  // namespace zqw::gdi
