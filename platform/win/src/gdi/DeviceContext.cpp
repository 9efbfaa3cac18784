/*
 * Keeps the live device contexts in one process-wide table and ties the drawing state of each to a
 * Cairo context. The current state, the stack of saved states and Cairo's own save stack must stay
 * in step, so saving, restoring and clipping act on both sides. When the target surface changes,
 * through a bitmap, a window target or a new document, Rebuild makes a fresh Cairo context and
 * replays the clips. FlushPendingGlyphs runs before the clip, the stack or the Cairo context is
 * changed. Printing goes through document start, page start, page end and document end, in that
 * order.
 */
#include "gdi/DeviceContext.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "gdi/PangoFace.h"
#include "gdi/PendingGlyphs.h"
#include "gdi/ShownCharacters.h"
#include "win/print.h"

namespace zqw::gdi {
namespace {

std::unordered_map<DeviceContext*, std::unique_ptr<DeviceContext>>& contexts() {
  // Never destroyed: objects may still be released while the process exits.
  static auto* all = new std::unordered_map<DeviceContext*, std::unique_ptr<DeviceContext>>();
  return *all;
}

// One counter serves all printers. Numbers start at 1, so a job number is never mistaken for an
// error code.
int next_job_id() {
  static int job = 0;
  return ++job;
}

}  // namespace

// Rectangles that do not meet give all zeros, not an inverted result: 0..10 and 20..30 would
// otherwise yield left 20 and right 10.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (IsEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

DeviceContext::DeviceContext(DcKind kind, int dpi) : kind_(kind), dpi_(dpi) {
  state_.font = StockFont(SYSTEM_FONT);
  state_.pen = std::static_pointer_cast<PenObject>(Stock(BLACK_PEN));
  state_.brush = std::static_pointer_cast<BrushObject>(Stock(WHITE_BRUSH));
  if (kind_ == DcKind::Memory) state_.bitmap = StockBitmap();
  // Counts the initial objects as selected, starting from an empty state; ReleaseAll later undoes
  // exactly this kind of count.
  TakeOver(DcState{}, state_);
  if (const FixedMetrics* metrics = DefaultFixedMetrics()) UseFixedMetrics(*metrics);
}

DeviceContext::~DeviceContext() {
  // The order matters. Aborting an open document still needs the printer job, and the Cairo
  // context goes before the objects are released. The DC's own bitmap can reach a count of zero
  // only after ReleaseAll, so its test comes last; a bitmap still selected elsewhere stays
  // registered.
  FlushPendingGlyphs();
  if (printer_ && printer_->in_document) AbortDocument();
  cr_.reset();
  ReleaseAll();
  if (own_bitmap_ && own_bitmap_->current_selections == 0) Unregister(own_bitmap_->handle());
}

HDC DeviceContext::Register(std::unique_ptr<DeviceContext> dc) {
  if (!dc) return nullptr;
  DeviceContext* raw = dc.get();
  // The constructor makes no Cairo context; this call does, if the DC already has a surface. A
  // printer DC gets its context only when a document starts.
  raw->Rebuild();
  contexts()[raw] = std::move(dc);
  return raw->handle();
}

DeviceContext* DeviceContext::FromHandle(HDC dc) {
  if (dc == nullptr) return nullptr;
  auto& all = contexts();
  // The handle is only compared as an address and never dereferenced, so a value not in the table
  // gives null.
  auto found = all.find(reinterpret_cast<DeviceContext*>(dc));
  return found == all.end() ? nullptr : found->second.get();
}

bool DeviceContext::Destroy(HDC dc) {
  auto& all = contexts();
  auto found = all.find(reinterpret_cast<DeviceContext*>(dc));
  if (found == all.end()) return false;
  // Ownership leaves the table before the entry is erased, so the destructor runs at the end of
  // this function, when the handle can no longer be found.
  std::unique_ptr<DeviceContext> doomed = std::move(found->second);
  all.erase(found);
  return true;
}

// ---- selection bookkeeping ----

void DeviceContext::TakeOver(const DcState& from, const DcState& to) {
  // Counts cover current selections only. Saved states keep their objects alive through shared
  // pointers but do not add to the count.
  auto move = [](GdiObject* old_object, GdiObject* new_object) {
    if (old_object == new_object) return;
    if (old_object) --old_object->current_selections;
    if (new_object) ++new_object->current_selections;
  };
  move(from.font.get(), to.font.get());
  move(from.pen.get(), to.pen.get());
  move(from.brush.get(), to.brush.get());
  if (from.bitmap != to.bitmap) {
    move(from.bitmap.get(), to.bitmap.get());
    // The back pointer is cleared only if it names this DC. Stock bitmaps never get one, since
    // several DCs may hold them at once.
    if (from.bitmap && from.bitmap->selected_into == this) from.bitmap->selected_into = nullptr;
    if (to.bitmap && !to.bitmap->stock) to.bitmap->selected_into = this;
  }
}

// Lowers the counts but leaves the pointers in state_, so a second call would count the same
// objects down twice.
void DeviceContext::ReleaseAll() { TakeOver(state_, DcState{}); }

std::shared_ptr<GdiObject> DeviceContext::Select(const std::shared_ptr<GdiObject>& object) {
  if (!object) return nullptr;
  // The change is prepared on a copy, so a refused bitmap leaves the state and the counts
  // untouched. Null tells the caller of the refusal.
  DcState next = state_;
  std::shared_ptr<GdiObject> previous;
  switch (object->kind) {
    case ObjectKind::Font:
      previous = state_.font;
      next.font = std::static_pointer_cast<FontObject>(object);
      break;
    case ObjectKind::Pen:
      previous = state_.pen;
      next.pen = std::static_pointer_cast<PenObject>(object);
      break;
    case ObjectKind::Brush:
      previous = state_.brush;
      next.brush = std::static_pointer_cast<BrushObject>(object);
      break;
    case ObjectKind::Bitmap: {
      auto bitmap = std::static_pointer_cast<BitmapObject>(object);
      if (kind_ != DcKind::Memory) return nullptr;
      // One memory DC at a time (the stock bitmap excepted).
      if (bitmap->selected_into != nullptr && bitmap->selected_into != this) return nullptr;
      previous = state_.bitmap;
      next.bitmap = bitmap;
      break;
    }
  }
  // Must be worked out before the move below empties next; TakeOver likewise needs both the old
  // and the new state intact.
  const bool new_surface = next.bitmap != state_.bitmap;
  TakeOver(state_, next);
  state_ = std::move(next);
  // A Cairo context is bound to one surface for life, so only a different bitmap calls for a new
  // one.
  if (new_surface) Rebuild();
  return previous;
}

// ---- the state stack ----

int DeviceContext::Save() {
  FlushPendingGlyphs();
  saved_.push_back(state_);
  if (cr_) cairo_save(cr_.get());
  return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int saved) {
  const int depth = static_cast<int>(saved_.size());
  // Negative numbers count back from the top: at depth 3, -1 becomes 3 and -3 becomes 1. Zero and
  // anything beyond the stack fail below.
  if (saved < 0) saved = depth + 1 + saved;
  if (saved < 1 || saved > depth) return false;
  FlushPendingGlyphs();
  // A copy, because the resize below destroys this entry along with the levels above it.
  DcState restored = saved_[static_cast<size_t>(saved - 1)];
  const bool new_surface = restored.bitmap != state_.bitmap;
  // One cairo_restore undoes one saved level. Going from depth 3 to level 2 runs it twice, which
  // also brings back Cairo's clip of that level.
  if (cr_)
    for (int level = depth; level >= saved; --level) cairo_restore(cr_.get());
  saved_.resize(static_cast<size_t>(saved - 1));
  TakeOver(state_, restored);
  state_ = std::move(restored);
  // Comes after the stack is cut, so that only the remaining levels are replayed on the other
  // bitmap's surface.
  if (new_surface) Rebuild();
  return true;
}

// ---- coordinates: the one logical-to-device conversion ----

POINT DeviceContext::ToDevice(POINT logical) const {
  // With window origin 10 and viewport origin 100, logical 15 becomes device 105. ToLogical is the
  // exact inverse, so both must change together.
  return POINT{logical.x - state_.window_origin.x + state_.viewport_origin.x,
               logical.y - state_.window_origin.y + state_.viewport_origin.y};
}

RECT DeviceContext::ToDevice(const RECT& logical) const {
  const POINT top_left = ToDevice(POINT{logical.left, logical.top});
  const POINT bottom_right = ToDevice(POINT{logical.right, logical.bottom});
  return RECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

POINT DeviceContext::ToLogical(POINT device) const {
  return POINT{device.x + state_.window_origin.x - state_.viewport_origin.x,
               device.y + state_.window_origin.y - state_.viewport_origin.y};
}

RECT DeviceContext::ToLogical(const RECT& device) const {
  const POINT top_left = ToLogical(POINT{device.left, device.top});
  const POINT bottom_right = ToLogical(POINT{device.right, device.bottom});
  return RECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

RECT DeviceContext::Bounds() const {
  switch (kind_) {
    case DcKind::Memory:
      return state_.bitmap ? RECT{0, 0, state_.bitmap->width, state_.bitmap->height} : RECT{0, 0, 1, 1};
    case DcKind::Window: return window_clip_;
    case DcKind::Printer:
      return printer_ ? RECT{0, 0, printer_->setup.printable_width, printer_->setup.printable_height} : RECT{};
  }
  return RECT{};
}

RECT DeviceContext::ClipBox() const {
  const RECT bounds = Bounds();
  return state_.clip ? Intersect(*state_.clip, bounds) : bounds;
}

void DeviceContext::ApplyClip(const DcState& state) {
  // Without a clip of its own, a state is limited only by the bounds that Rebuild has already
  // applied.
  if (!cr_ || !state.clip) return;
  const RECT& c = *state.clip;
  cairo_rectangle(cr_.get(), c.left, c.top, std::max<LONG>(0, c.right - c.left), std::max<LONG>(0, c.bottom - c.top));
  cairo_clip(cr_.get());
}

void DeviceContext::IntersectClip(const RECT& device) {
  FlushPendingGlyphs();
  RECT clip = state_.clip ? Intersect(*state_.clip, device) : device;
  if (IsEmpty(clip)) clip = RECT{0, 0, 0, 0};
  // Stored even when there is no Cairo context, as on a printer DC before its document starts;
  // Rebuild applies it later.
  state_.clip = clip;
  if (cr_) {
    cairo_rectangle(cr_.get(), clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    // cairo_clip can only narrow the present clip, which matches the intersection stored above. An
    // all-zero rectangle shuts out all drawing.
    cairo_clip(cr_.get());
  }
}

// Makes a new Cairo context on the current surface and replays the clip of every saved level,
// with one cairo_save per level, so Cairo's stack again matches ours.
void DeviceContext::Rebuild() {
  // Must come first, while the old Cairo context still exists.
  FlushPendingGlyphs();
  cr_.reset();
  cairo_surface_t* surface = Surface();
  if (surface == nullptr) return;
  cr_.reset(cairo_create(surface));
  cairo_t* cr = cr_.get();
  if (kind_ == DcKind::Window) {
    cairo_translate(cr, window_origin_.x, window_origin_.y);
  } else if (kind_ == DcKind::Printer) {
    // PDF units are points, 72 to the inch: at 600 dpi the scale is 0.12, so 300 dots become 36
    // points. The offset is applied after scaling and is therefore in dots, putting (0, 0) at the
    // corner of the printable area.
    const double scale = 72.0 / printer_->setup.dpi;
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, printer_->setup.offset_x, printer_->setup.offset_y);
  }
  const RECT bounds = Bounds();
  cairo_rectangle(cr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  cairo_clip(cr);
  // Runs from the oldest level up, clipping before each save, so a later cairo_restore returns to
  // the clip that level had.
  for (const DcState& level : saved_) {
    ApplyClip(level);
    cairo_save(cr);
  }
  ApplyClip(state_);
}

cairo_surface_t* DeviceContext::Surface() const {
  FlushPendingGlyphs();
  switch (kind_) {
    case DcKind::Memory: return state_.bitmap ? state_.bitmap->surface.get() : nullptr;
    case DcKind::Window: return window_surface_.get();
    case DcKind::Printer: return printer_ && printer_->in_document ? printer_->pdf.get() : nullptr;
  }
  return nullptr;
}

cairo_t* DeviceContext::Cairo() {
  FlushPendingGlyphs();
  return CairoForWaitingGlyphs();
}

cairo_t* DeviceContext::CairoForWaitingGlyphs() {
  // On a printer, drawing is possible only inside a page. Between pages callers get null, although
  // cr_ still exists.
  if (kind_ == DcKind::Printer && !(printer_ && printer_->in_page)) return nullptr;
  return cr_.get();
}

cairo_surface_t* DeviceContext::ImageSurface() {
  cairo_surface_t* surface = Surface();
  // A PDF surface has no pixels to read, so callers working on pixels get null for a printer DC.
  if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  return surface;
}

void DeviceContext::Drawn() {
  if (kind_ == DcKind::Memory && state_.bitmap && state_.bitmap->monochrome) {
    // Threshold works on the bitmap itself, so Cairo's outstanding drawing must reach the surface
    // first.
    if (cr_) cairo_surface_flush(cairo_get_target(cr_.get()));
    state_.bitmap->Threshold();
  }
}

// ---- text ----

const TextFace& DeviceContext::Face() {
  if (fixed_face_) return *fixed_face_;
  const FontObject& font = *state_.font;
  // The face is made on first use and kept in the font object, so other DCs selecting the same
  // font reuse it.
  if (!font.pango_face) font.pango_face = PangoFaceFor(font.requested);
  return *font.pango_face;
}

// ---- window DCs ----

void DeviceContext::SetWindowTarget(cairo_surface_t* surface, POINT origin, RECT surface_clip) {
  window_surface_ = share(surface);
  window_origin_ = origin;
  // From surface to window coordinates: with origin 40, a clip from 50 to 150 becomes 10 to 110.
  window_clip_ = RECT{surface_clip.left - origin.x, surface_clip.top - origin.y, surface_clip.right - origin.x,
                      surface_clip.bottom - origin.y};
  if (IsEmpty(window_clip_)) window_clip_ = RECT{0, 0, 0, 0};
  Rebuild();
}

bool DeviceContext::RestrictWindowClip(RECT surface_clip) {
  if (kind_ != DcKind::Window) return false;
  const RECT device{surface_clip.left - window_origin_.x, surface_clip.top - window_origin_.y,
                    surface_clip.right - window_origin_.x, surface_clip.bottom - window_origin_.y};
  // Only ever narrows the clip; SetWindowTarget is what sets a wider one. Rebuild is needed
  // because the bounds are part of Cairo's base clip.
  window_clip_ = Intersect(window_clip_, device);
  Rebuild();
  return true;
}

// ---- printer DCs ----

void DeviceContext::SetPrinter(PrinterSetup setup) {
  PrinterJob job;
  job.setup = std::move(setup);
  printer_ = std::move(job);
  dpi_ = printer_->setup.dpi;
}

int DeviceContext::StartDocument(const char* document_name, const char* output) {
  // One document at a time: the previous one must be ended or aborted first.
  if (!printer_ || printer_->in_document) return SP_ERROR;
  PrinterJob& job = *printer_;
  job.file = output && *output ? output : job.setup.path;
  if (job.file.empty()) return SP_ERROR;
  const double points_per_dot = 72.0 / job.setup.dpi;
  // Page size in points: 4960 dots at 600 dpi give 595.2. The surface stays in a local until its
  // status is known, so a failure leaves in_document false.
  SurfacePtr pdf(cairo_pdf_surface_create(job.file.c_str(), job.setup.paper_width * points_per_dot,
                                          job.setup.paper_height * points_per_dot));
  if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) return SP_ERROR;
  if (document_name && *document_name)
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, ToUtf8(document_name).c_str());
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "zqwrev");
  job.pdf = std::move(pdf);
  job.in_document = true;
  job.in_page = false;
  job.job = next_job_id();
  job.page = 0;
  // Needs in_document and pdf set above, since Surface gives a printer DC no surface without them.
  Rebuild();
  return job.job;
}

int DeviceContext::StartPage() {
  if (!printer_ || !printer_->in_document || printer_->in_page) return SP_ERROR;
  printer_->in_page = true;
  ++printer_->page;
  return 1;
}

int DeviceContext::EndPage() {
  if (!printer_ || !printer_->in_page) return SP_ERROR;
  // Must run while in_page is still true, because CairoForWaitingGlyphs returns null once the page
  // is closed.
  FlushPendingGlyphs();
  printer_->in_page = false;
  // Emits the page but keeps the transform and clip of cr_, so the next page starts with them.
  cairo_show_page(cr_.get());
  if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) return SP_OUTOFDISK;
  return 1;
}

int DeviceContext::EndDocument() {
  if (!printer_ || !printer_->in_document) return SP_ERROR;
  int result = 1;
  // A page left open is ended here; if that fails, the clean-up below still runs and the error is
  // returned at the end.
  if (printer_->in_page && EndPage() <= 0) result = SP_ERROR;
  FlushPendingGlyphs();
  cr_.reset();
  // Finishing writes the rest of the file, so a write error may show only in the status read after
  // it.
  cairo_surface_finish(printer_->pdf.get());
  if (cairo_surface_status(printer_->pdf.get()) != CAIRO_STATUS_SUCCESS) result = SP_ERROR;
  printer_->pdf.reset();
  printer_->images.Clear();
  printer_->in_document = false;
  return result;
}

int DeviceContext::AbortDocument() {
  if (!printer_ || !printer_->in_document) return SP_ERROR;
  FlushPendingGlyphs();
  printer_->in_page = false;
  cr_.reset();
  // Closes the file before it is removed below. The open page is not emitted, since the whole
  // output is thrown away.
  cairo_surface_finish(printer_->pdf.get());
  printer_->pdf.reset();
  printer_->images.Clear();
  printer_->in_document = false;
  std::remove(printer_->file.c_str());
  return 1;
}

// ---- fixed metrics ----

void DeviceContext::UseFixedMetrics(const FixedMetrics& metrics) {
  fixed_ = metrics;
  fixed_face_ = MakeFixedFace(metrics);
  // An existing recorder is kept, so setting new metrics does not discard what it already holds.
  if (!recorder_) recorder_ = std::make_unique<DrawRecorder>();
}

std::unique_ptr<DeviceContext> MakeMemoryDC(int dpi) { return std::make_unique<DeviceContext>(DcKind::Memory, dpi); }

}  // namespace zqw::gdi
