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

#include "win/gdi.h"

namespace zqw::gdi {

// Advances are kept in 1/1024 pixel (Pango units) and rounded once per string.
constexpr int kUnitsPerPixel = 1024;
inline int RoundUnits(long long units) { return static_cast<int>((units + kUnitsPerPixel / 2) / kUnitsPerPixel); }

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
  virtual bool InkWithin(double x, double baseline, std::string_view text, int underline_index, const RECT& clip) const {
    (void)x, (void)baseline, (void)text, (void)underline_index, (void)clip;
    return false;
  }

 protected:
  TEXTMETRICA metrics_{};
  std::string face_name_;
  std::array<int, 256> advances_{};
};

}  // namespace zqw::gdi
