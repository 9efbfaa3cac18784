// Glyphs of text runs that wait to be drawn together.
//
// A row of marked-up text reaches the device context one word at a time, each word a DrawText
// call of its own, and a cairo_show_glyphs call costs far more to set up than to put a short
// word's glyphs down. So consecutive runs in one font and colour on one Cairo context are kept
// here and drawn in one call: when a run in another font, colour or context arrives, when one
// would overlap the ink already waiting, and before anything else draws on or reads a surface
// (every drawing takes its Cairo context through DeviceContext::Cairo, every pixel read its
// surface through a device context or after FlushPendingGlyphs).
//
// The pixels come out as drawing each run on its own would give them: the runs waiting
// together never share a pixel, cairo composites them the same way (through a mask or glyph
// by glyph) as it would each alone, and each is drawn in the same state (clip, matrix, colour,
// font) that it would have met, since nothing changes a waiting context's state without
// drawing what waits first.
#pragma once

#include <cairo.h>

#include <cstddef>

#include "gdi/TextFace.h"
#include "win/gdi.h"

namespace zqw::gdi {

// Adds the glyphs of `run` in `colour`, to be drawn on `cr` with its state as it is now; `apart`
// holds the pixels the run's images may touch. Draws what was waiting first when the run
// cannot join it. Nothing is drawn for no glyphs.
void AddPendingGlyphs(cairo_t* cr, COLORREF colour, const GlyphRun& run, const InkBox& apart);

// Draws what is waiting, if anything; cheap when nothing is.
void FlushPendingGlyphs();

}  // namespace zqw::gdi
