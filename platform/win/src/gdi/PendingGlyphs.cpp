#include "gdi/PendingGlyphs.h"

#include <algorithm>
#include <vector>

#include "gdi/DeviceContext.h"

namespace zqw::gdi {
namespace {

// One batch for the process: drawing is single-threaded, and a second context that draws
// draws what the first left waiting before it, which keeps the order of overlapping drawings
// on a shared surface (a child window paints on its parent's).
struct Pending {
  cairo_t* cr = nullptr;                // referenced while glyphs wait
  cairo_scaled_font_t* font = nullptr;  // referenced while glyphs wait
  COLORREF colour = 0;
  std::vector<cairo_glyph_t> glyphs;
  InkBox ink;  // the union of the waiting runs' pixels, kept apart
  // Whether cairo composites the glyphs through a mask: as each waiting run alone would be.
  bool through_mask = false;
  long long extents_right = 0;  // of the waiting glyphs, in 1/256 pixel
};

Pending& pending() {
  // Never destroyed: a context may still be released while the process exits.
  static auto* batch = new Pending();
  return *batch;
}

bool Overlap(const InkBox& a, const InkBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether `run` can be drawn in one call with the waiting glyphs and come out the same. Glyphs
// composited alone stay so only while each new glyph lies right of all before it (cairo adds
// up glyphs in a mask as soon as one meets the box of those before it).
bool Joins(const Pending& batch, cairo_t* cr, COLORREF colour, const GlyphRun& run, const InkBox& apart) {
  if (batch.cr != cr || batch.font != run.font || batch.colour != colour || Overlap(batch.ink, apart)) return false;
  if (batch.through_mask != run.overlaps_itself) return false;
  return batch.through_mask || run.extents_left >= batch.extents_right;
}

}  // namespace

void FlushPendingGlyphs() {
  Pending& batch = pending();
  if (batch.cr == nullptr) return;
  cairo_t* const cr = batch.cr;
  cairo_scaled_font_t* const font = batch.font;
  batch.cr = nullptr;
  batch.font = nullptr;
  if (!batch.glyphs.empty()) {
    CairoSaved saved(cr);
    SetSourceColour(cr, batch.colour);
    cairo_set_scaled_font(cr, font);
    cairo_show_glyphs(cr, batch.glyphs.data(), static_cast<int>(batch.glyphs.size()));
  }
  batch.glyphs.clear();
  cairo_scaled_font_destroy(font);
  cairo_destroy(cr);
}

void AddPendingGlyphs(cairo_t* cr, COLORREF colour, const GlyphRun& run, const InkBox& apart) {
  if (run.glyphs.empty()) return;
  Pending& batch = pending();
  if (batch.cr != nullptr && !Joins(batch, cr, colour, run, apart)) FlushPendingGlyphs();
  if (batch.cr == nullptr) {
    batch.cr = cairo_reference(cr);
    batch.font = cairo_scaled_font_reference(run.font);
    batch.colour = colour;
    batch.ink = apart;
    batch.through_mask = run.overlaps_itself;
    batch.extents_right = run.extents_right;
  } else {
    batch.ink.left = std::min(batch.ink.left, apart.left);
    batch.ink.top = std::min(batch.ink.top, apart.top);
    batch.ink.right = std::max(batch.ink.right, apart.right);
    batch.ink.bottom = std::max(batch.ink.bottom, apart.bottom);
    batch.extents_right = std::max(batch.extents_right, run.extents_right);
  }
  batch.glyphs.insert(batch.glyphs.end(), run.glyphs.begin(), run.glyphs.end());
}

}  // namespace zqw::gdi
