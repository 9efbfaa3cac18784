// Pango-backed faces. Each face is shaped once over all 256 Windows-1252 characters to learn
// their advances; text is then measured by summing them and drawn as a Pango layout line with
// the same attributes (kerning and ligatures off), so drawn and measured widths agree.
#include "gdi/PangoFace.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/CairoHandles.h"
#include "gdi/ShownCharacters.h"

namespace zqw::gdi {
namespace {

// GDI neither kerns nor forms ligatures in plain text output; turning them off also makes
// the width of a string exactly the sum of its characters' advances.
constexpr const char* kFontFeatures = "kern 0, liga 0, clig 0, calt 0, dlig 0";
constexpr double kDefaultEmPixels = 12.0;

// Each face keeps layouts within this many bytes, and none of a text that would take more
// than a share of it.
constexpr size_t kLayoutCacheBytes = 2u << 20;
constexpr size_t kLargestShare = 16;

// What a kept one-line layout costs, by its text: the key, the text, and per character the
// layout's logical attributes and glyph (id, geometry, cluster), with room for the objects.
size_t LayoutCacheCost(size_t key_bytes, size_t utf8_bytes) { return 1024 + key_bytes + utf8_bytes * 48; }

struct SharedPango {
  FontMapPtr font_map;
  PangoContextPtr context;
  SharedPango() {
    font_map.reset(pango_cairo_font_map_new());
    context.reset(pango_font_map_create_context(font_map.get()));
    FontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    // Unhinted metrics: the same advances on screen, in PNG files and on paper.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_context_set_round_glyph_positions(context.get(), TRUE);
  }
};

SharedPango& shared() {
  // Never destroyed: faces made from it live as long as the process.
  static auto* pango = new SharedPango();
  return *pango;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Faces of the Windows user interface that no installed package supplies under a metric
// alias: the sans face nearest in width stands in for each.
const char* substitute(const std::string& face_lower) {
  static const std::map<std::string, const char*> table = {
      {"ms sans serif", "Liberation Sans"}, {"microsoft sans serif", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},  {"ms shell dlg 2", "Liberation Sans"},
      {"system", "Liberation Sans"},        {"tahoma", "DejaVu Sans"},
      {"verdana", "DejaVu Sans"},           {"segoe ui", "DejaVu Sans"},
      {"courier", "Liberation Mono"},       {"ms serif", "Liberation Serif"},
  };
  auto found = table.find(face_lower);
  return found == table.end() ? nullptr : found->second;
}

const char* generic_family(BYTE pitch_and_family) {
  const int family = pitch_and_family & 0xF0;
  if (family == FF_MODERN || (pitch_and_family & 0x3) == FIXED_PITCH) return "monospace";
  if (family == FF_ROMAN) return "serif";
  if (family == FF_SCRIPT) return "cursive";
  return "sans-serif";
}

std::string face_of(const LOGFONTA& font) {
  const size_t length = strnlen(font.lfFaceName, LF_FACESIZE);
  std::string face = ToUtf8(std::string_view(font.lfFaceName, length));
  // A comma would split the name into a family list.
  std::replace(face.begin(), face.end(), ',', ' ');
  return face;
}

class PangoFace final : public TextFace {
 public:
  explicit PangoFace(const LOGFONTA& font) : underline_(font.lfUnderline != 0), strike_out_(font.lfStrikeOut != 0) {
    SharedPango& pango = shared();
    description_.reset(pango_font_description_new());
    pango_font_description_set_family(description_.get(), PangoFamilyList(font).c_str());
    LONG weight = font.lfWeight == 0 ? FW_NORMAL : std::clamp<LONG>(font.lfWeight, 100, 1000);
    pango_font_description_set_weight(description_.get(), static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description_.get(), font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    // The em size depends on the face's own ascent and descent when the height is positive,
    // so load the face at a nominal size first.
    pango_font_description_set_absolute_size(description_.get(), 100.0 * PANGO_SCALE);
    PangoFontPtr probe(pango_font_map_load_font(pango.font_map.get(), pango.context.get(), description_.get()));
    double upem = 2048, win_ascent = 1854, win_descent = 434, ascender = 1854, descender = -434, line_gap = 67;
    if (probe) {
      hb_font_t* hb = pango_font_get_hb_font(probe.get());
      hb_face_t* face = hb ? hb_font_get_face(hb) : nullptr;
      if (face) {
        upem = hb_face_get_upem(face);
        hb_font_t* unscaled = hb_font_create(face);  // scale = units per em
        hb_position_t value = 0;
        if (hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value)) ascender = value;
        if (hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value)) descender = value;
        if (hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &value)) line_gap = value;
        win_ascent = ascender;
        win_descent = -descender;
        if (hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT, &value) && value > 0)
          win_ascent = value;
        if (hb_ot_metrics_get_position(unscaled, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT, &value) && value > 0)
          win_descent = value;
        hb_font_destroy(unscaled);
      }
      FontDescriptionPtr realized(pango_font_describe(probe.get()));
      if (const char* family = pango_font_description_get_family(realized.get())) face_name_ = family;
    }
    if (face_name_.empty()) face_name_ = "sans-serif";

    const double em = EmPixels(font.lfHeight, win_ascent, win_descent, upem);
    pango_font_description_set_absolute_size(description_.get(), em * PANGO_SCALE);
    const double scale = em / upem;
    metrics_.tmAscent = static_cast<LONG>(std::lround(win_ascent * scale));
    metrics_.tmDescent = static_cast<LONG>(std::lround(win_descent * scale));
    metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
    metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - static_cast<LONG>(std::lround(em)));
    const double external = line_gap - ((win_ascent + win_descent) - (ascender - descender));
    metrics_.tmExternalLeading = std::max<LONG>(0, static_cast<LONG>(std::lround(external * scale)));
    metrics_.tmWeight = weight;
    metrics_.tmItalic = font.lfItalic ? 1 : 0;
    metrics_.tmUnderlined = font.lfUnderline ? 1 : 0;
    metrics_.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    metrics_.tmFirstChar = 0x20;
    metrics_.tmLastChar = 0xFF;
    metrics_.tmDefaultChar = 0x1F;
    metrics_.tmBreakChar = 0x20;
    metrics_.tmDigitizedAspectX = 96;
    metrics_.tmDigitizedAspectY = 96;
    metrics_.tmCharSet = font.lfCharSet == SYMBOL_CHARSET ? SYMBOL_CHARSET : ANSI_CHARSET;
    measure_advances();
    // Fontconfig does not mark every fixed-pitch face as such; the advances tell.
    const bool monospace = advances_['i'] == advances_['M'] && advances_['.'] == advances_['W'];
    // Inverted sense: the bit set means variable pitch.
    metrics_.tmPitchAndFamily = static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | (monospace ? 0 : TMPF_FIXED_PITCH) |
                                                  (font.lfPitchAndFamily & 0xF0));
    metrics_.tmAveCharWidth = RoundUnits(advances_['x']);
    int widest = 0;
    for (int c = 0x20; c < 256; ++c) widest = std::max(widest, advances_[c]);
    metrics_.tmMaxCharWidth = RoundUnits(widest);
  }

  void Draw(cairo_t* cr, double x, double baseline, std::string_view text, int underline_index) const override {
    if (text.empty()) return;
    // A target that keeps the text beside its glyphs (PDF, for searching and copying) gets
    // it from the layout.
    if (underline_index < 0 && !underline_ && !strike_out_ && all_plain(text) &&
        !cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
      draw_glyphs(cr, x, baseline, text);
      return;
    }
    LayoutPtr uncached;
    PangoLayout* layout = layout_for(text, underline_index, uncached);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line == nullptr) return;
    cairo_move_to(cr, x, baseline);
    pango_cairo_show_layout_line(cr, line);
  }

 private:
  LayoutPtr make_layout(const std::string& utf8, int underline_start, int underline_end) const {
    LayoutPtr layout(pango_layout_new(shared().context.get()));
    pango_layout_set_font_description(layout.get(), description_.get());
    AttrListPtr attributes(pango_attr_list_new());
    pango_attr_list_insert(attributes.get(), pango_attr_font_features_new(kFontFeatures));
    if (underline_) {
      pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    } else if (underline_start >= 0) {
      PangoAttribute* mnemonic = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      mnemonic->start_index = static_cast<guint>(underline_start);
      mnemonic->end_index = static_cast<guint>(underline_end);
      pango_attr_list_insert(attributes.get(), mnemonic);
    }
    if (strike_out_) pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout.get(), attributes.get());
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
  }

  // The glyph a character always shapes to, with kerning and ligatures off: a text made only
  // of such characters is drawn from this table without shaping, and comes out as the layout
  // of the same text would (the same fonts, glyphs and advances, hence the same positions).
  struct PlainGlyph {
    PangoFont* font = nullptr;              // the face's, or a fallback's; held by fonts_
    cairo_scaled_font_t* scaled = nullptr;  // the font's, held with it
    PangoGlyph glyph = PANGO_GLYPH_EMPTY;
    int advance = 0;  // Pango units, as shaped
    bool plain = false;
    // The ink, in pixels from the glyph's origin (y grows downwards).
    double ink_left = 0, ink_right = 0, ink_top = 0, ink_bottom = 0;
    // The pixels of the glyph's image from its rounded origin; none for a glyph without ink.
    bool has_image = false;
    int image_left = 0, image_right = 0, image_top = 0, image_bottom = 0;
    // The ink in 1/256 pixel, rounded as cairo keeps glyph extents.
    long long extents_left = 0, extents_right = 0, extents_top = 0, extents_bottom = 0;
  };

 public:
  bool InkWithin(double x, double baseline, std::string_view text, int underline_index,
                 const RECT& clip) const override {
    if (text.empty()) return true;
    if (underline_index >= 0 || underline_ || strike_out_ || !all_plain(text)) return false;
    double left = x, right = x, top = baseline, bottom = baseline;
    long long pen = 0;
    for (char c : text) {
      const PlainGlyph& g = glyphs_[static_cast<unsigned char>(c)];
      const double origin = x + pango_units_to_double(static_cast<int>(pen));
      left = std::min(left, origin + g.ink_left);
      right = std::max(right, origin + g.ink_right);
      top = std::min(top, baseline + g.ink_top);
      bottom = std::max(bottom, baseline + g.ink_bottom);
      pen += g.advance;
    }
    // Antialiasing touches every pixel the ink reaches into; one pixel more on each side
    // allows for hinting moving an outline.
    return std::floor(left) - 1 >= clip.left && std::ceil(right) + 1 <= clip.right && std::floor(top) - 1 >= clip.top &&
           std::ceil(bottom) + 1 <= clip.bottom;
  }

  bool PlainGlyphRun(double x, double baseline, std::string_view text, GlyphRun& run) const override {
    // Draw shows a longer text in several calls.
    if (text.empty() || text.size() > kBatch || underline_ || strike_out_) return false;
    const PlainGlyph& first = glyphs_[static_cast<unsigned char>(text.front())];
    if (!first.plain) return false;
    run.font = first.scaled;
    run.glyphs.resize(text.size());
    // Whole-pixel origins keep the rounding of each glyph's origin to integers.
    if (x != std::floor(x) || baseline != std::floor(baseline)) return false;
    const long long column0 = static_cast<long long>(x), row = static_cast<long long>(baseline);
    long long left = 0, right = 0, top = 0, bottom = 0;
    bool inked = false;
    long long box_left = LLONG_MAX, box_right = LLONG_MIN, box_top = LLONG_MAX, box_bottom = LLONG_MIN;
    bool overlap = false;
    long long pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const PlainGlyph& g = glyphs_[static_cast<unsigned char>(text[i])];
      if (!g.plain || g.font != first.font) return false;
      run.glyphs[i] = cairo_glyph_t{g.glyph, x + pango_units_to_double(static_cast<int>(pen)), baseline};
      // The origin rounded half up, as the glyph's image is placed.
      const long long column = column0 + ((pen + PANGO_SCALE / 2) / PANGO_SCALE);
      const long long x1 = column * 256 + g.extents_left, x2 = column * 256 + g.extents_right;
      const long long y1 = row * 256 + g.extents_top, y2 = row * 256 + g.extents_bottom;
      if (!overlap && x1 != x2 && y1 != y2)
        overlap = x2 > box_left && x1 < box_right && y2 > box_top && y1 < box_bottom;
      box_left = std::min(box_left, x1), box_right = std::max(box_right, x2);
      box_top = std::min(box_top, y1), box_bottom = std::max(box_bottom, y2);
      if (g.has_image) {
        if (!inked) {
          left = column + g.image_left, right = column + g.image_right;
          top = row + g.image_top, bottom = row + g.image_bottom;
          inked = true;
        } else {
          left = std::min(left, column + g.image_left), right = std::max(right, column + g.image_right);
          top = std::min(top, row + g.image_top), bottom = std::max(bottom, row + g.image_bottom);
        }
      }
      pen += g.advance;
    }
    run.pixels = InkBox{static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
                        static_cast<double>(bottom)};
    run.overlaps_itself = overlap;
    run.extents_left = box_left;
    run.extents_right = box_right;
    return true;
  }

 private:
  // The most glyphs Draw shows in one call.
  static constexpr size_t kBatch = 256;

  bool all_plain(std::string_view text) const {
    for (char c : text)
      if (!glyphs_[static_cast<unsigned char>(c)].plain) return false;
    return true;
  }

  // One cairo_show_glyphs per stretch of characters in one font. Leaves the font set in `cr`
  // (the caller saves and restores its state around a run).
  void draw_glyphs(cairo_t* cr, double x, double baseline, std::string_view text) const {
    cairo_glyph_t batch[kBatch];
    long long pen = 0;  // Pango units from x
    size_t count = 0;
    PangoFont* batch_font = nullptr;
    const auto flush = [&] {
      if (count == 0) return;
      cairo_set_scaled_font(cr, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(batch_font)));
      cairo_show_glyphs(cr, batch, static_cast<int>(count));
      count = 0;
    };
    for (char c : text) {
      const PlainGlyph& g = glyphs_[static_cast<unsigned char>(c)];
      if (g.font != batch_font || count == kBatch) {
        flush();
        batch_font = g.font;
      }
      batch[count++] = cairo_glyph_t{g.glyph, x + pango_units_to_double(static_cast<int>(pen)), baseline};
      pen += g.advance;
    }
    flush();
  }

  // Records the plain glyph of each character from the shaped runs of all 256 characters: a
  // character is plain when its cluster is that character alone, one visible glyph that is
  // neither moved nor missing from its font. Control characters and the soft hyphen, which a
  // layout treats apart, never are.
  void learn_plain_glyphs(PangoLayout* layout, const std::vector<int>& byte_of_offset) {
    std::array<int, 256> glyph_count{};
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
      if (run == nullptr) continue;
      PangoFont* font = run->item->analysis.font;
      PangoGlyphString* glyphs = run->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const int offset = run->item->offset + glyphs->log_clusters[i];
        if (offset < 0 || offset >= static_cast<int>(byte_of_offset.size())) continue;
        const int c = byte_of_offset[offset];
        // A cluster that starts at another character's bytes spans more than one.
        const bool own_start = offset == 0 || byte_of_offset[offset - 1] != c;
        const PangoGlyphInfo& info = glyphs->glyphs[i];
        ++glyph_count[c];
        PlainGlyph& plain = glyphs_[c];
        plain.glyph = info.glyph;
        plain.advance = info.geometry.width;
        plain.plain = own_start && font != nullptr && PANGO_IS_CAIRO_FONT(font) && info.geometry.x_offset == 0 &&
                      info.geometry.y_offset == 0 && info.glyph != PANGO_GLYPH_EMPTY &&
                      (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0;
        if (plain.plain) plain.font = hold(font);
      }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    for (PlainGlyph& plain : glyphs_) {
      if (!plain.plain) continue;
      cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(plain.font));
      cairo_glyph_t glyph{plain.glyph, 0, 0};
      cairo_text_extents_t ink{};
      if (scaled == nullptr) {
        plain.plain = false;
        continue;
      }
      plain.scaled = scaled;
      cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &ink);
      plain.ink_left = ink.x_bearing;
      plain.ink_right = ink.x_bearing + ink.width;
      plain.ink_top = ink.y_bearing;
      plain.ink_bottom = ink.y_bearing + ink.height;
      plain.has_image = ink.width > 0 && ink.height > 0;
      plain.image_left = static_cast<int>(std::floor(plain.ink_left));
      plain.image_right = static_cast<int>(std::ceil(plain.ink_right));
      plain.image_top = static_cast<int>(std::floor(plain.ink_top));
      plain.image_bottom = static_cast<int>(std::ceil(plain.ink_bottom));
      plain.extents_left = std::llrint(plain.ink_left * 256);
      plain.extents_right = std::llrint(plain.ink_right * 256);
      plain.extents_top = std::llrint(plain.ink_top * 256);
      plain.extents_bottom = std::llrint(plain.ink_bottom * 256);
    }
    for (int c = 0; c < 256; ++c) {
      const bool apart = c < 0x20 || c == 0x7F || c == 0xAD || (c >= 0x80 && c < 0xA0 && advances_[c] == 0);
      if (glyph_count[c] != 1 || apart) glyphs_[c].plain = false;
    }
  }

  PangoFont* hold(PangoFont* font) {
    for (const PangoFontPtr& held : fonts_)
      if (held.get() == font) return font;
    fonts_.emplace_back(PANGO_FONT(g_object_ref(font)));
    return font;
  }

  // Shapes the 256 characters once and reads each one's advance from its cluster.
  void measure_advances() {
    std::string bytes(256, '\0');
    for (int c = 0; c < 256; ++c) bytes[c] = static_cast<char>(c);
    std::string utf8;
    std::vector<int> byte_of_offset;  // UTF-8 offset -> source byte
    for (int c = 0; c < 256; ++c) {
      const size_t before = utf8.size();
      AppendUtf8(utf8, bytes.substr(c, 1));
      byte_of_offset.resize(utf8.size(), c);
      (void)before;
    }
    LayoutPtr layout = make_layout(utf8, -1, -1);
    advances_.fill(0);
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
      if (run == nullptr) continue;
      PangoGlyphString* glyphs = run->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const int offset = run->item->offset + glyphs->log_clusters[i];
        if (offset >= 0 && offset < static_cast<int>(byte_of_offset.size()))
          advances_[byte_of_offset[offset]] += glyphs->glyphs[i].geometry.width;
      }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    for (int& advance : advances_) advance = advance * kUnitsPerPixel / PANGO_SCALE;
    learn_plain_glyphs(layout.get(), byte_of_offset);
  }

  // The layout of a text with an underline or strike-out, or with characters that are not
  // plain. Layouts are kept for texts drawn again (a mnemonic label is drawn at every paint),
  // within a budget of bytes: a layout costs many times its text, so a cache bounded by count
  // could hold hundreds of megabytes of long lines. A text too long for a share of the budget
  // is laid out for this one drawing only, in `uncached`.
  PangoLayout* layout_for(std::string_view text, int underline_index, LayoutPtr& uncached) const {
    std::string key(text);
    key += '\0';
    key += std::to_string(underline_index);
    auto found = layouts_.find(key);
    if (found != layouts_.end()) return found->second.get();
    std::string utf8;
    int start = -1, end = -1;
    if (underline_index >= 0 && underline_index < static_cast<int>(text.size())) {
      AppendUtf8(utf8, text.substr(0, static_cast<size_t>(underline_index)));
      start = static_cast<int>(utf8.size());
      AppendUtf8(utf8, text.substr(static_cast<size_t>(underline_index), 1));
      end = static_cast<int>(utf8.size());
      AppendUtf8(utf8, text.substr(static_cast<size_t>(underline_index) + 1));
    } else {
      AppendUtf8(utf8, text);
    }
    const size_t cost = LayoutCacheCost(key.size(), utf8.size());
    if (cost > kLayoutCacheBytes / kLargestShare) {
      uncached = make_layout(utf8, start, end);
      return uncached.get();
    }
    if (layout_bytes_ + cost > kLayoutCacheBytes) {
      layouts_.clear();
      layout_bytes_ = 0;
    }
    auto [slot, inserted] = layouts_.emplace(std::move(key), make_layout(utf8, start, end));
    layout_bytes_ += cost;
    return slot->second.get();
  }

  FontDescriptionPtr description_;
  bool underline_;
  bool strike_out_;
  std::array<PlainGlyph, 256> glyphs_{};
  std::vector<PangoFontPtr> fonts_;  // the fonts the plain glyphs lie in
  mutable std::unordered_map<std::string, LayoutPtr> layouts_;
  mutable size_t layout_bytes_ = 0;
};

std::string font_key(const LOGFONTA& font) {
  std::string key = lower(face_of(font));
  key += '|' + std::to_string(font.lfHeight) + '|' + std::to_string(font.lfWeight) + '|' +
         std::to_string(font.lfItalic != 0) + std::to_string(font.lfUnderline != 0) +
         std::to_string(font.lfStrikeOut != 0) + '|' + std::to_string(font.lfPitchAndFamily);
  return key;
}

}  // namespace

double EmPixels(LONG height, double win_ascent, double win_descent, double units_per_em) {
  if (height < 0) return -static_cast<double>(height);
  if (height == 0) return kDefaultEmPixels;
  const double cell = win_ascent + win_descent;
  if (cell <= 0 || units_per_em <= 0) return height;
  return height * units_per_em / cell;
}

std::string PangoFamilyList(const LOGFONTA& font) {
  std::string face = face_of(font);
  std::string list;
  if (!face.empty()) {
    const char* stand_in = substitute(lower(face));
    list = stand_in ? stand_in : face;
    list += ',';
  }
  list += generic_family(font.lfPitchAndFamily);
  return list;
}

std::shared_ptr<const TextFace> PangoFaceFor(const LOGFONTA& font) {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const TextFace>>();
  auto& faces = *cache;
  const std::string key = font_key(font);
  auto found = faces.find(key);
  if (found != faces.end()) return found->second;
  auto face = std::make_shared<PangoFace>(font);
  faces.emplace(key, face);
  return face;
}

}  // namespace zqw::gdi
