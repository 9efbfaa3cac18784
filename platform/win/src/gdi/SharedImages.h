// The images a vector target (a printer DC's PDF) has been given, kept by content so that the
// same pixels drawn again reuse one surface and the file holds each image once.
//
// Pieces are matched on their pixels, not on the bitmap they came from: callers often load a
// new bitmap for every draw of the same icon, and any change to a bitmap (SetPixel, a blit or
// text into it, SetBitmapBits...) simply gives different pixels and so a different image.
// Each kept surface is the piece with a one-pixel border repeating its edge pixels, so that a
// smooth scale shows the edges as an extended (padded) source would, without letting the PDF
// backend build a new padded copy of the image for every draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gdi/CairoHandles.h"

namespace zqw::gdi {

class SharedImages {
 public:
  // The border around every kept image, in source pixels.
  static constexpr int kBorder = 1;

  struct Use {
    cairo_surface_t* padded = nullptr;  // null when it cannot be made
    bool again_on_page = false;         // already drawn on the same page
  };
  // The kept surface with `piece`'s pixels (an image surface, RGB24 or ARGB32) inside a
  // kBorder-pixel padding, made on first use, for a draw on page `page`. Valid while this
  // object lives and Clear is not called; the caller's target may keep its own reference.
  Use Padded(cairo_surface_t* piece, int page);
  // Drops every kept image (a document ended).
  void Clear() {
    kept_.clear();
    count_ = 0;
  }

 private:
  struct Entry {
    SurfacePtr piece;   // the pixels as given, for an exact match
    SurfacePtr padded;  // what is drawn
    int last_page = -1;
  };
  // A document drawing ever new images keeps at most this many; past it the old ones are let
  // go (the target holds what it still needs), so memory stays bounded.
  static constexpr size_t kMostKept = 512;

  std::unordered_map<uint64_t, std::vector<Entry>> kept_;
  size_t count_ = 0;
};

// Paints a kept image with the current transformation mapping the piece's pixels (its border
// lies outside, at -kBorder); `opaque` says the piece has no transparent pixels and covers the
// clip. A second draw on the same page goes into a group of its own: the PDF backend lists an
// image in a page's resources once per draw, so two draws straight onto one page would name it
// twice there (a dictionary with a repeated key), while a group names it once.
void PaintKept(cairo_t* cr, const SharedImages::Use& use, cairo_filter_t filter, cairo_operator_t op, bool opaque);

}  // namespace zqw::gdi
