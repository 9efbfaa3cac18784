#include "gdi/TextRun.h"

#include <string>

#include "gdi/PendingGlyphs.h"

namespace zqw::gdi {
namespace {

// Leaves a run's glyphs waiting to be drawn with the runs after it, when that changes no
// pixel: plain glyphs of one font, not clipped (or with all their ink inside the clip), no
// background, no underline, on a surface that keeps no text beside its glyphs. False when
// the run is to be drawn now.
bool LeaveGlyphsWaiting(DeviceContext& dc, const TextFace& face, const TextRun& run, double x, double baseline) {
  if (run.opaque || run.underline_index >= 0 || !dc.GlyphsMayWait()) return false;
  cairo_t* cr = dc.CairoForWaitingGlyphs();
  if (cr == nullptr || cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) return false;
  static GlyphRun glyphs;  // reused: drawing is single-threaded
  if (!face.PlainGlyphRun(x, baseline, run.text, glyphs)) return false;
  const InkBox& pixels = glyphs.pixels;
  if (run.clip && pixels.right > pixels.left &&
      (pixels.left < run.clip->left || pixels.right > run.clip->right || pixels.top < run.clip->top ||
       pixels.bottom > run.clip->bottom))
    return false;
  // A pixel more on each side keeps runs that wait together apart, should an image reach
  // further than its extents tell.
  const InkBox apart{pixels.left - 1, pixels.top - 1, pixels.right + 1, pixels.bottom + 1};
  AddPendingGlyphs(cr, dc.state().text_colour, glyphs, apart);
  return true;
}

}  // namespace

bool FillDeviceRect(DeviceContext& dc, const RECT& device, COLORREF colour) {
  if (IsEmpty(device)) return true;
  DrawRecord record;
  record.kind = DrawKind::Fill;
  record.rect = device;
  record.back_colour = colour;
  dc.Record(record);
  cairo_t* cr = dc.Cairo();
  if (cr == nullptr) return false;
  {
    CairoSaved saved(cr);
    SetSourceColour(cr, colour);
    cairo_rectangle(cr, device.left, device.top, device.right - device.left, device.bottom - device.top);
    cairo_fill(cr);
  }
  dc.Drawn();
  return true;
}

bool DrawTextRun(DeviceContext& dc, const TextRun& run) {
  const TextFace& face = dc.Face();
  const TEXTMETRICA& metrics = face.metrics();
  const int width = face.width(run.text);
  const RECT cells{run.cell_top_left.x, run.cell_top_left.y, run.cell_top_left.x + width,
                   run.cell_top_left.y + metrics.tmHeight};
  const DcState& state = dc.state();
  if (dc.recording()) {
    DrawRecord record;
    record.kind = DrawKind::Text;
    record.rect = cells;
    record.text = std::string(run.text);
    record.underline_index = run.underline_index;
    record.font = state.font->requested;
    record.text_colour = state.text_colour;
    record.back_colour = state.back_colour;
    record.back_mode = run.opaque ? OPAQUE : TRANSPARENT;
    if (run.clip) record.clip = *run.clip;
    dc.Record(std::move(record));
  }

  const double baseline = cells.top + metrics.tmAscent;
  if (LeaveGlyphsWaiting(dc, face, run, cells.left, baseline)) return true;
  cairo_t* cr = dc.Cairo();
  if (cr == nullptr) return false;
  {
    CairoSaved saved(cr);
    // A clip that holds all the ink changes no pixel, and costs the drawing more than the
    // drawing itself for a short word.
    if (run.clip && !face.InkWithin(cells.left, baseline, run.text, run.underline_index, *run.clip)) {
      const RECT& c = *run.clip;
      cairo_rectangle(cr, c.left, c.top, c.right - c.left, c.bottom - c.top);
      cairo_clip(cr);
    }
    if (run.opaque && width > 0) {
      SetSourceColour(cr, state.back_colour);
      cairo_rectangle(cr, cells.left, cells.top, width, metrics.tmHeight);
      cairo_fill(cr);
    }
    SetSourceColour(cr, state.text_colour);
    face.Draw(cr, cells.left, baseline, run.text, run.underline_index);
  }
  dc.Drawn();
  return true;
}

}  // namespace zqw::gdi
