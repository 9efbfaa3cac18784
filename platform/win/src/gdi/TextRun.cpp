#include "gdi/TextRun.h"

#include <string>

namespace zqw::gdi {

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

  cairo_t* cr = dc.Cairo();
  if (cr == nullptr) return false;
  {
    CairoSaved saved(cr);
    const double baseline = cells.top + metrics.tmAscent;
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
