// The device context behind an HDC.
//
// A DC draws on one Cairo surface: the bitmap selected into a memory DC, the window system's
// surface for a window DC, or the PDF file of a printer DC between StartDoc and EndDoc. Its
// attributes live in an explicit state stack: SaveDC pushes a copy of the current state and
// does cairo_save, RestoreDC pops back with one cairo_restore per level, so the two stacks
// stay in step; the current state is never popped. Only the clip lives in Cairo's state
// (it can only be widened by a restore); every other attribute is applied per operation.
//
// Coordinates: logical (what the caller passes) -> device (DC pixels, what GetClipBox and
// the fixed-metrics records speak) through ToDevice, the one conversion; device -> surface
// pixels through the Cairo base matrix (a window's origin on its surface, a printer's dots
// and printable-area offset on the PDF page).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/CairoHandles.h"
#include "gdi/DrawRecorder.h"
#include "gdi/Objects.h"
#include "gdi/SharedImages.h"
#include "gdi/TextFace.h"
#include "win/FixedMetricsDC.h"
#include "win/gdi.h"

namespace zqw::gdi {

using ::zqw::DrawKind;
using ::zqw::DrawRecord;
using ::zqw::FixedMetrics;

enum class DcKind { Memory, Window, Printer };

struct DcState {
  std::shared_ptr<FontObject> font;
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<BitmapObject> bitmap;  // memory DCs only
  COLORREF text_colour = RGB(0, 0, 0);
  COLORREF back_colour = RGB(255, 255, 255);
  int back_mode = OPAQUE;
  UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int map_mode = MM_TEXT;
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
  POINT window_origin{0, 0};
  POINT viewport_origin{0, 0};
  POINT position{0, 0};  // the current position, logical
  POINT brush_origin{0, 0};
  std::optional<RECT> clip;  // device coordinates; none = the whole drawable area
};

// What a printer DC prints on (see win/print.h for where the values come from).
struct PrinterSetup {
  int dpi = 600;
  int paper_width = 5100;  // dots
  int paper_height = 6600;
  int offset_x = 150;  // printable area from the paper's left/top edge, dots
  int offset_y = 150;
  int printable_width = 4800;
  int printable_height = 6300;
  std::string path;  // the PDF file
};

class DeviceContext {
 public:
  DeviceContext(DcKind kind, int dpi);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Registers a DC and gives its handle; FromHandle answers null for anything not registered.
  static HDC Register(std::unique_ptr<DeviceContext> dc);
  static DeviceContext* FromHandle(HDC dc);
  static bool Destroy(HDC dc);
  HDC handle() { return reinterpret_cast<HDC>(this); }

  DcKind kind() const { return kind_; }
  int dpi() const { return dpi_; }
  DcState& state() { return state_; }
  const DcState& state() const { return state_; }

  int Save();
  bool Restore(int saved);

  // ---- coordinates ----
  POINT ToDevice(POINT logical) const;
  RECT ToDevice(const RECT& logical) const;
  POINT ToLogical(POINT device) const;
  RECT ToLogical(const RECT& device) const;
  // The drawable area without the clip: the selected bitmap, the window's clip, the printable
  // area; device coordinates.
  RECT Bounds() const;
  // Bounds intersected with the clip (may be empty).
  RECT ClipBox() const;
  // Narrows the clip of the current state to a device rectangle.
  void IntersectClip(const RECT& device);

  // ---- drawing ----
  // The Cairo context to draw with (device coordinates), or null when there is nothing to draw
  // on (a printer DC outside a page). Draws the glyphs waiting to be drawn first (any
  // context's: see PendingGlyphs.h).
  cairo_t* Cairo();
  // The same context for glyphs that are to wait, leaving those that wait as they are.
  cairo_t* CairoForWaitingGlyphs();
  // Whether glyphs drawn here may wait: not on a monochrome bitmap, which is made black and
  // white again after every drawing.
  bool GlyphsMayWait() const { return !(kind_ == DcKind::Memory && state_.bitmap && state_.bitmap->monochrome); }
  // The surface drawn on, if it is an image surface (for pixel operations), else null. Both
  // draw what waits first, so the pixels read are those drawn.
  cairo_surface_t* ImageSurface();
  cairo_surface_t* Surface() const;
  // Device coordinates to pixels of ImageSurface (a window DC's origin on its surface).
  POINT DeviceToSurface(POINT device) const {
    return kind_ == DcKind::Window ? POINT{device.x + window_origin_.x, device.y + window_origin_.y} : device;
  }
  // Called after drawing: keeps monochrome bitmaps black and white.
  void Drawn();

  // ---- objects ----
  // Puts `object` into the current state; returns the object it replaced (null on failure).
  std::shared_ptr<GdiObject> Select(const std::shared_ptr<GdiObject>& object);

  // ---- text ----
  const TextFace& Face();

  // ---- window DCs ----
  void SetWindowTarget(cairo_surface_t* surface, POINT origin, RECT surface_clip);
  bool RestrictWindowClip(RECT surface_clip);

  // ---- printer DCs ----
  void SetPrinter(PrinterSetup setup);
  const PrinterSetup* printer() const { return printer_ ? &printer_->setup : nullptr; }
  int StartDocument(const char* document_name, const char* output);
  int StartPage();
  int EndPage();
  int EndDocument();
  int AbortDocument();
  // The images of the document being printed, shared between draws (see SharedImages.h);
  // null on every other target.
  SharedImages* DocumentImages() { return printer_ && printer_->in_document ? &printer_->images : nullptr; }
  // Counts the document's pages from 1; 0 before the first.
  int PageNumber() const { return printer_ ? printer_->page : 0; }

  // ---- fixed metrics (tests) ----
  void UseFixedMetrics(const FixedMetrics& metrics);
  // A bitmap that belongs to the DC (the fixed-metrics DC's own): its handle is withdrawn when
  // the DC goes, unless it is selected elsewhere by then.
  void AdoptBitmap(std::shared_ptr<BitmapObject> bitmap) { own_bitmap_ = std::move(bitmap); }
  const FixedMetrics* fixed_metrics() const { return fixed_ ? &*fixed_ : nullptr; }
  // The recording target beside the surface, which a context with fixed metrics has.
  bool recording() const { return recorder_ != nullptr; }
  void Record(DrawRecord record) {
    if (recorder_) recorder_->Add(std::move(record), ClipBox());
  }
  DrawRecorder* recorder() { return recorder_.get(); }

 private:
  struct PrinterJob {
    PrinterSetup setup;
    SurfacePtr pdf;
    std::string file;
    bool in_document = false;
    bool in_page = false;
    int job = 0;
    SharedImages images;
    int page = 0;
  };

  void Rebuild();
  void ApplyClip(const DcState& state);
  void TakeOver(const DcState& from, const DcState& to);
  void ReleaseAll();

  DcKind kind_;
  int dpi_;
  DcState state_;
  std::vector<DcState> saved_;
  CairoPtr cr_;
  // Window DCs: the surface (owned by the window system; a reference is kept while drawing).
  SurfacePtr window_surface_;
  POINT window_origin_{0, 0};
  RECT window_clip_{0, 0, 0, 0};  // device coordinates
  std::optional<PrinterJob> printer_;
  std::optional<FixedMetrics> fixed_;
  std::shared_ptr<const TextFace> fixed_face_;
  std::unique_ptr<DrawRecorder> recorder_;
  std::shared_ptr<BitmapObject> own_bitmap_;
};

// Makes a memory DC (a 1x1 monochrome bitmap selected); the process-wide fixed metrics, if
// set, apply.
std::unique_ptr<DeviceContext> MakeMemoryDC(int dpi);
// The metrics every new DC measures with, when a test has set them.
const FixedMetrics* DefaultFixedMetrics();
std::shared_ptr<const TextFace> MakeFixedFace(const FixedMetrics& metrics);

// Cairo source colour from a COLORREF.
inline void SetSourceColour(cairo_t* cr, COLORREF colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
}
inline COLORREF Opaque(COLORREF colour) { return colour & 0x00FFFFFFu; }

// Keeps one cairo_save/cairo_restore pair balanced around an operation.
class CairoSaved {
 public:
  explicit CairoSaved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~CairoSaved() { cairo_restore(cr_); }
  CairoSaved(const CairoSaved&) = delete;
  CairoSaved& operator=(const CairoSaved&) = delete;

 private:
  cairo_t* cr_;
};

RECT Intersect(const RECT& a, const RECT& b);
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace zqw::gdi
