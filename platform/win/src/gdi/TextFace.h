// A realized font: what a LOGFONT became on one text backend (Pango, or the fixed metrics of
// the test context). It answers the TEXTMETRIC, the advance of every 8-bit character, and
// draws runs of text. Measuring is a sum of cached advances, so it costs no shaping: the
// Pango face shapes with kerning and ligatures off, where a string's advance is exactly the
// sum of its characters' advances, and it draws with the very same settings.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win/gdi.h"

namespace zqw::gdi {

// Advances are kept in 1/1024 pixel (Pango units) and rounded once per string.
constexpr int kUnitsPerPixel = 1024;
inline int RoundUnits(long long units) { return static_cast<int>((units + kUnitsPerPixel / 2) / kUnitsPerPixel); }

// The pixels a run's ink may touch, device pixels, half-open.
struct InkBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// A run's glyphs in one font, placed as Draw would place them.
struct GlyphRun {
  cairo_scaled_font_t* font = nullptr;  // held by the face
  std::vector<cairo_glyph_t> glyphs;
  // The pixels the glyphs' images cover: each image is placed at its origin rounded to a whole
  // pixel and spans its ink's extents rounded outwards (hinting fits those to whole pixels).
  InkBox pixels;
  // What cairo_show_glyphs decides from the glyphs' extents in 1/256 pixel, each glyph at its
  // rounded origin: whether a glyph meets the box of those before it (then the glyphs are
  // added up in a mask before they are composited; otherwise each is composited alone, which
  // differs where two glyphs' images share a pixel), and the left and right of that box.
  bool overlaps_itself = false;
  long long extents_left = 0, extents_right = 0;
};

class TextFace {
 public:
  virtual ~TextFace() = default;

  const TEXTMETRICA& metrics() const { return metrics_; }
  const std::string& face_name() const { return face_name_; }
  int advance_units(unsigned char c) const { return advances_[c]; }
  long long width_units(std::string_view text) const {
    long long sum = 0;
    for (char c : text) sum += advances_[static_cast<unsigned char>(c)];
    return sum;
  }
  int width(std::string_view text) const { return RoundUnits(width_units(text)); }

  // Draws `text` with its left end at x and its baseline at y (cairo user units = device
  // pixels), in the current cairo source colour; may change the font of `cr`. underline_index >= 0 underlines that one
  // character (a mnemonic); the font's own underline and strike-out apply to the whole run.
  virtual void Draw(cairo_t* cr, double x, double baseline, std::string_view text, int underline_index) const = 0;

  // True when every pixel that Draw with these arguments touches lies inside `clip` (device
  // pixels), so that clipping to it would change nothing; false when that is not known.
  virtual bool InkWithin(double x, double baseline, std::string_view text, int underline_index,
                         const RECT& clip) const {
    (void)x, (void)baseline, (void)text, (void)underline_index, (void)clip;
    return false;
  }

  // Fills `run` with the glyphs that Draw(cr, x, baseline, text, -1) shows, when that is one
  // cairo_show_glyphs in one font and nothing else (no underline, no strike-out, no text kept
  // beside the glyphs); false, with `run` unspecified, otherwise.
  virtual bool PlainGlyphRun(double x, double baseline, std::string_view text, GlyphRun& run) const {
    (void)x, (void)baseline, (void)text, (void)run;
    return false;
  }

 protected:
  TEXTMETRICA metrics_{};
  std::string face_name_;
  std::array<int, 256> advances_{};
};

}  // namespace zqw::gdi
