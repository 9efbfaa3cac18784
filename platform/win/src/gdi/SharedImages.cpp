/*
 * Keeps one padded copy of each distinct image and paints it wherever the same pixels are drawn
 * again. A lookup hashes the piece's format, size and pixels, confirms a match pixel by pixel, and
 * otherwise stores a private copy for later comparison beside a bordered copy for drawing. The
 * result also says whether the image's previous use was on the same page, and the painting step
 * takes that as its cue to draw through a group. Pixels are read directly as 32-bit values, so
 * pieces must be image surfaces in a four-byte format.
 */
#include "gdi/SharedImages.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace zqw::gdi {
namespace {

// The bytes of one pixel that carry colour: an RGB24 pixel's top byte is undefined.
uint32_t meaningful(cairo_format_t format, uint32_t pixel) {
  // Without the mask, 0xFF102030 and 0x00102030 would count as different RGB24 pixels though they
  // show the same colour.
  return format == CAIRO_FORMAT_RGB24 ? (pixel & 0x00FFFFFFu) : pixel;
}

const uint32_t* row_of(cairo_surface_t* surface, int y) {
  // The stride is in bytes, so the offset is added before the cast to pixels; the widening keeps y
  // * stride from overflowing an int.
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                           static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

uint64_t content_hash(cairo_surface_t* piece) {
  const cairo_format_t format = cairo_image_surface_get_format(piece);
  const int width = cairo_image_surface_get_width(piece), height = cairo_image_surface_get_height(piece);
  uint64_t hash = 1469598103934665603ull;  // FNV-1a, 64 bits
  auto mix = [&hash](uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      hash ^= (value >> (8 * i)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  };
  // Format and size go in first, so a 2x8 and a 4x4 piece with the same pixel sequence hash
  // differently.
  mix(static_cast<uint32_t>(format));
  mix(static_cast<uint32_t>(width));
  mix(static_cast<uint32_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = row_of(piece, y);
    for (int x = 0; x < width; ++x) mix(meaningful(format, row[x]));
  }
  return hash;
}

// Settles what the hash only suggests: different images may share a hash, and a false match would
// draw the wrong picture.
bool same_pixels(cairo_surface_t* a, cairo_surface_t* b) {
  const cairo_format_t format = cairo_image_surface_get_format(a);
  const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
  if (format != cairo_image_surface_get_format(b) || width != cairo_image_surface_get_width(b) ||
      height != cairo_image_surface_get_height(b))
    return false;
  for (int y = 0; y < height; ++y) {
    const uint32_t *ra = row_of(a, y), *rb = row_of(b, y);
    for (int x = 0; x < width; ++x)
      if (meaningful(format, ra[x]) != meaningful(format, rb[x])) return false;
  }
  return true;
}

// The caller may change or destroy its surface after the draw, so later comparisons need pixels of
// our own.
SurfacePtr copy_of(cairo_surface_t* piece) {
  const cairo_format_t format = cairo_image_surface_get_format(piece);
  const int width = cairo_image_surface_get_width(piece), height = cairo_image_surface_get_height(piece);
  SurfacePtr copy(cairo_image_surface_create(format, width, height));
  // Cairo reports failure through an error surface, not a null pointer, so the status has to be
  // checked.
  if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards.
  cairo_surface_flush(copy.get());
  for (int y = 0; y < height; ++y)
    std::memcpy(const_cast<uint32_t*>(row_of(copy.get(), y)), row_of(piece, y), static_cast<size_t>(width) * 4);
  cairo_surface_mark_dirty(copy.get());
  return copy;
}

SurfacePtr padded_copy(cairo_surface_t* piece) {
  const int border = SharedImages::kBorder;
  const int width = cairo_image_surface_get_width(piece), height = cairo_image_surface_get_height(piece);
  SurfacePtr padded(
      cairo_image_surface_create(cairo_image_surface_get_format(piece), width + 2 * border, height + 2 * border));
  if (cairo_surface_status(padded.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  CairoPtr cr(cairo_create(padded.get()));
  // SOURCE copies alpha unchanged instead of blending, and the whole-pixel offset with the NEAREST
  // filter keeps pixels exact. PAD fills the border from the edges: a 16x16 piece becomes 18x18.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), piece, border, border);
  cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(padded.get());
  return padded;
}

// Tells the PDF backend that every use of the surface is the same image, also through
// wrappers or snapshots it may make of it.
void mark_unique(cairo_surface_t* surface, uint64_t id) {
  const std::string text = "zqw-image-" + std::to_string(id);
  auto* data = static_cast<unsigned char*>(std::malloc(text.size()));
  if (data == nullptr) return;
  std::memcpy(data, text.data(), text.size());
  // On success cairo owns `data` and releases it with std::free; on failure it is still ours to
  // free.
  if (cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_UNIQUE_ID, data, text.size(), std::free, data) !=
      CAIRO_STATUS_SUCCESS)
    std::free(data);
}

// Ids unique in the process, so no two kept images of any document share one.
uint64_t next_unique_id() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

SharedImages::Use SharedImages::Padded(cairo_surface_t* piece, int page) {
  if (piece == nullptr || cairo_surface_get_type(piece) != CAIRO_SURFACE_TYPE_IMAGE) return {};
  cairo_surface_flush(piece);
  const uint64_t hash = content_hash(piece);
  auto& bucket = kept_[hash];
  for (Entry& entry : bucket)
    if (same_pixels(entry.piece.get(), piece)) {
      // Compared before `last_page` is overwritten: draws on pages 3, 3 and 4 give false, true,
      // false.
      const bool again = entry.last_page == page;
      entry.last_page = page;
      return {entry.padded.get(), again};
    }
  // Clearing the map destroys `bucket` too, so the lookup starts over; with the count at zero it
  // cannot come back here.
  if (count_ >= kMostKept) {
    kept_.clear();
    count_ = 0;
    return Padded(piece, page);
  }
  // Both copies must succeed before anything is stored or counted.
  Entry entry{copy_of(piece), padded_copy(piece), page};
  if (!entry.piece || !entry.padded) return {};
  mark_unique(entry.padded.get(), next_unique_id());
  // Taken before the entry is moved from; the surface itself stays put when the vector grows.
  cairo_surface_t* padded = entry.padded.get();
  bucket.push_back(std::move(entry));
  ++count_;
  return {padded, false};
}

void PaintKept(cairo_t* cr, const SharedImages::Use& use, cairo_filter_t filter, cairo_operator_t op, bool opaque) {
  const bool grouped = use.again_on_page;
  if (grouped) cairo_push_group(cr);
  // The shift by the border puts the piece's own first pixel at the origin. The filter belongs to
  // the pattern created here, so it has to be set after the source.
  cairo_set_source_surface(cr, use.padded, -SharedImages::kBorder, -SharedImages::kBorder);
  cairo_pattern_set_filter(cairo_get_source(cr), filter);
  if (!grouped) {
    cairo_set_operator(cr, op);
    cairo_paint(cr);
    return;
  }
  cairo_paint(cr);
  // Popping restores the state saved by the push, so the operator for the final paint is set after
  // it.
  cairo_pop_group_to_source(cr);
  // Copying an opaque piece is laying it over; the PDF backend writes a group laid over as it
  // is, but would turn a copying one into pixels.
  cairo_set_operator(cr, opaque && op == CAIRO_OPERATOR_SOURCE ? CAIRO_OPERATOR_OVER : op);
  cairo_paint(cr);
}

}  // namespace zqw::gdi
