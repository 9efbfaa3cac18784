// The process-wide stack of text colours that font tags replace. It is bounded: a push beyond
// 8 levels sets its colour but saves nothing, and a pop at depth 0 falls back to the bottom
// entry, so unbalanced markup can neither overrun the table nor leave a stray colour behind.
// Not reentrant; the renderer runs on the user-interface thread only.
#include "controls/HtmlColour.h"

namespace {

COLORREF g_saved_text_colours[kTextColourStackSize] = {};
int g_text_colour_depth = 0;

}  // namespace

void PushTextColour(HDC dc, COLORREF colour) {
  if (g_text_colour_depth < kTextColourStackSize) {
    g_saved_text_colours[g_text_colour_depth] = GetTextColor(dc);
    ++g_text_colour_depth;
  }
  SetTextColor(dc, colour);
}

bool PopTextColour(HDC dc) {
  if (g_text_colour_depth > 0) {
    --g_text_colour_depth;
    SetTextColor(dc, g_saved_text_colours[g_text_colour_depth]);
    return true;
  }
  SetTextColor(dc, g_saved_text_colours[0]);
  return false;
}

void ResetTextColourDepth() { g_text_colour_depth = 0; }
