// Draws the host's bitmap resources as PNG files: the vector source of every image in this
// folder. Run it after changing a drawing (the build embeds the PNG files, not this program):
//
//   cmake --build --preset default --target zqwres_draw_bitmaps
//   build/default/hostlibs/res/zqwres_draw_bitmaps hostlibs/res/bitmaps
//
// Every image is drawn anti-aliased and then flattened onto an opaque background: where the
// image will be drawn with a key colour transparent, pixels mostly outside the shape become the
// key colour exactly and edge pixels are blended with the background the image is shown on, so
// no fringe of the key colour can appear. No visible pixel is ever the key colour itself.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace {

struct Colour {
  double r, g, b;
};

Colour rgb(int r, int g, int b) { return Colour{r / 255.0, g / 255.0, b / 255.0}; }

// The white of glyphs and paper: one step below pure white, which is the key of the strip.
const Colour kGlyph = rgb(253, 253, 253);

const Colour kBlue = rgb(38, 110, 204), kBlueDark = rgb(20, 70, 150);
const Colour kRed = rgb(214, 48, 40), kRedDark = rgb(150, 24, 20);
const Colour kOrange = rgb(245, 150, 20), kOrangeDark = rgb(190, 100, 0);
const Colour kGreen = rgb(46, 160, 67), kGreenDark = rgb(22, 110, 40);
const Colour kTeal = rgb(0, 118, 80), kTealDark = rgb(0, 78, 52);
const Colour kGrey = rgb(120, 128, 140), kGreyDark = rgb(80, 86, 96);

void set(cairo_t* cr, Colour c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Colour lighter(Colour c, double amount) {
  return Colour{c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount};
}

// A round badge with a soft top light and a darker rim, filling a square of side s at (x, y).
void badge(cairo_t* cr, double x, double y, double s, Colour fill, Colour rim) {
  cairo_new_path(cr);
  const double cx = x + s / 2, cy = y + s / 2, r = s / 2 - std::max(0.5, s / 32);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + s);
  cairo_pattern_add_color_stop_rgb(shade, 0, lighter(fill, 0.28).r, lighter(fill, 0.28).g, lighter(fill, 0.28).b);
  cairo_pattern_add_color_stop_rgb(shade, 1, fill.r, fill.g, fill.b);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  set(cr, rim);
  cairo_set_line_width(cr, std::max(1.0, s / 16));
  cairo_stroke(cr);
}

void stroke_glyph(cairo_t* cr, double width, Colour colour = kGlyph) {
  set(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void check_mark(cairo_t* cr, double x, double y, double s, double width, Colour colour = kGlyph) {
  cairo_move_to(cr, x + 0.27 * s, y + 0.53 * s);
  cairo_line_to(cr, x + 0.44 * s, y + 0.70 * s);
  cairo_line_to(cr, x + 0.75 * s, y + 0.33 * s);
  stroke_glyph(cr, width, colour);
}

void cross(cairo_t* cr, double x, double y, double s, double width, Colour colour = kGlyph) {
  cairo_move_to(cr, x + 0.32 * s, y + 0.32 * s);
  cairo_line_to(cr, x + 0.68 * s, y + 0.68 * s);
  cairo_move_to(cr, x + 0.68 * s, y + 0.32 * s);
  cairo_line_to(cr, x + 0.32 * s, y + 0.68 * s);
  stroke_glyph(cr, width, colour);
}

void centred_text(cairo_t* cr, const char* text, double cx, double cy, double size, Colour colour) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  set(cr, colour);
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
  cairo_show_text(cr, text);
  cairo_new_path(cr);
}

// ---- the state images, drawn in a square of side s ----

void needs_review(cairo_t* cr, double x, double y, double s) {
  badge(cr, x, y, s, kBlue, kBlueDark);
  centred_text(cr, "?", x + s / 2, y + s / 2, s * 0.72, kGlyph);
}

void suspect(cairo_t* cr, double x, double y, double s) {
  // A warning triangle with rounded corners.
  const double m = s * 0.06;
  cairo_new_path(cr);
  cairo_move_to(cr, x + s / 2, y + m + s * 0.02);
  cairo_line_to(cr, x + s - m, y + s - m - s * 0.06);
  cairo_line_to(cr, x + m, y + s - m - s * 0.06);
  cairo_close_path(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + s);
  const Colour top = lighter(kOrange, 0.3);
  cairo_pattern_add_color_stop_rgb(shade, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, kOrange.r, kOrange.g, kOrange.b);
  cairo_set_source(cr, shade);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.1);
  cairo_stroke_preserve(cr);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  set(cr, kOrangeDark);
  cairo_set_line_width(cr, std::max(1.0, s / 18));
  cairo_stroke(cr);
  // The exclamation mark.
  cairo_new_path(cr);
  cairo_move_to(cr, x + s / 2, y + s * 0.36);
  cairo_line_to(cr, x + s / 2, y + s * 0.60);
  stroke_glyph(cr, s * 0.12, rgb(60, 34, 0));
  cairo_arc(cr, x + s / 2, y + s * 0.75, s * 0.07, 0, 2 * M_PI);
  set(cr, rgb(60, 34, 0));
  cairo_fill(cr);
}

void error(cairo_t* cr, double x, double y, double s) {
  badge(cr, x, y, s, kRed, kRedDark);
  cross(cr, x, y, s, s * 0.13);
}

void checked(cairo_t* cr, double x, double y, double s) {
  badge(cr, x, y, s, kGreen, kGreenDark);
  check_mark(cr, x, y, s, s * 0.13);
}

void checked_twice(cairo_t* cr, double x, double y, double s) {
  // Two check marks side by side: checked, and checked again.
  badge(cr, x, y, s, kTeal, kTealDark);
  const double w = s * (s < 20 ? 0.11 : 0.095);
  cairo_move_to(cr, x + 0.15 * s, y + 0.52 * s);
  cairo_line_to(cr, x + 0.31 * s, y + 0.68 * s);
  cairo_line_to(cr, x + 0.58 * s, y + 0.32 * s);
  stroke_glyph(cr, w);
  cairo_move_to(cr, x + 0.43 * s, y + 0.60 * s);
  cairo_line_to(cr, x + 0.51 * s, y + 0.68 * s);
  cairo_line_to(cr, x + 0.85 * s, y + 0.32 * s);
  stroke_glyph(cr, w);
}

void no_state(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_arc(cr, x + s / 2, y + s / 2, s * 0.34, 0, 2 * M_PI);
  set(cr, rgb(236, 238, 242));
  cairo_fill_preserve(cr);
  set(cr, rgb(150, 156, 166));
  cairo_set_line_width(cr, std::max(1.0, s / 14));
  cairo_stroke(cr);
}

void note(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  // A yellow note with its lower right corner folded up and three lines of writing.
  const double l = x + s * 0.12, t = y + s * 0.08, r = x + s * 0.88, b = y + s * 0.92, fold = s * 0.26;
  cairo_new_path(cr);
  cairo_move_to(cr, l, t);
  cairo_line_to(cr, r, t);
  cairo_line_to(cr, r, b - fold);
  cairo_line_to(cr, r - fold, b);
  cairo_line_to(cr, l, b);
  cairo_close_path(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, t, 0, b);
  cairo_pattern_add_color_stop_rgb(shade, 0, 1.0, 0.93, 0.55);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.98, 0.82, 0.30);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  set(cr, rgb(176, 130, 20));
  cairo_set_line_width(cr, std::max(1.0, s / 24));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, r, b - fold);
  cairo_line_to(cr, r - fold, b - fold);
  cairo_line_to(cr, r - fold, b);
  cairo_close_path(cr);
  set(cr, rgb(222, 170, 50));
  cairo_fill_preserve(cr);
  set(cr, rgb(176, 130, 20));
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    const double ly = t + s * (0.22 + 0.17 * i);
    cairo_move_to(cr, l + s * 0.12, ly);
    cairo_line_to(cr, (i == 2 ? r - fold - s * 0.06 : r - s * 0.12), ly);
  }
  set(cr, rgb(120, 96, 40));
  cairo_set_line_width(cr, std::max(1.0, s / 16));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void info(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  badge(cr, x, y, s, rgb(60, 140, 220), kBlueDark);
  cairo_arc(cr, x + s / 2, y + s * 0.30, s * 0.075, 0, 2 * M_PI);
  set(cr, kGlyph);
  cairo_fill(cr);
  cairo_move_to(cr, x + s / 2, y + s * 0.46);
  cairo_line_to(cr, x + s / 2, y + s * 0.74);
  stroke_glyph(cr, s * 0.14);
}

void flag(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x + s * 0.25, y + s * 0.12);
  cairo_line_to(cr, x + s * 0.25, y + s * 0.90);
  stroke_glyph(cr, s * 0.09, kGreyDark);
  cairo_move_to(cr, x + s * 0.29, y + s * 0.14);
  cairo_curve_to(cr, x + s * 0.50, y + s * 0.04, x + s * 0.62, y + s * 0.26, x + s * 0.84, y + s * 0.16);
  cairo_line_to(cr, x + s * 0.84, y + s * 0.52);
  cairo_curve_to(cr, x + s * 0.62, y + s * 0.62, x + s * 0.50, y + s * 0.40, x + s * 0.29, y + s * 0.50);
  cairo_close_path(cr);
  set(cr, kRed);
  cairo_fill_preserve(cr);
  set(cr, kRedDark);
  cairo_set_line_width(cr, std::max(1.0, s / 20));
  cairo_stroke(cr);
}

void clock(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_arc(cr, x + s / 2, y + s / 2, s * 0.42, 0, 2 * M_PI);
  set(cr, rgb(250, 250, 246));
  cairo_fill_preserve(cr);
  set(cr, kGreyDark);
  cairo_set_line_width(cr, s * 0.08);
  cairo_stroke(cr);
  cairo_move_to(cr, x + s / 2, y + s * 0.24);
  cairo_line_to(cr, x + s / 2, y + s / 2);
  cairo_line_to(cr, x + s * 0.70, y + s * 0.62);
  stroke_glyph(cr, s * 0.08, kBlueDark);
}

void person(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_arc(cr, x + s / 2, y + s * 0.32, s * 0.18, 0, 2 * M_PI);
  set(cr, kBlue);
  cairo_fill(cr);
  cairo_move_to(cr, x + s * 0.16, y + s * 0.92);
  cairo_curve_to(cr, x + s * 0.16, y + s * 0.55, x + s * 0.84, y + s * 0.55, x + s * 0.84, y + s * 0.92);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void printer(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  // Paper coming out on top, the body with a light slot, the printed sheet below.
  cairo_rectangle(cr, x + s * 0.28, y + s * 0.10, s * 0.44, s * 0.30);
  set(cr, kGlyph);
  cairo_fill_preserve(cr);
  set(cr, kGreyDark);
  cairo_set_line_width(cr, std::max(1.0, s / 20));
  cairo_stroke(cr);
  cairo_new_path(cr);
  const double bl = x + s * 0.08, bt = y + s * 0.36, bw = s * 0.84, bh = s * 0.36, rr = s * 0.08;
  cairo_arc(cr, bl + rr, bt + rr, rr, M_PI, 1.5 * M_PI);
  cairo_arc(cr, bl + bw - rr, bt + rr, rr, 1.5 * M_PI, 2 * M_PI);
  cairo_line_to(cr, bl + bw, bt + bh);
  cairo_line_to(cr, bl, bt + bh);
  cairo_close_path(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, bt, 0, bt + bh);
  cairo_pattern_add_color_stop_rgb(shade, 0, 0.62, 0.66, 0.72);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.38, 0.42, 0.48);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  set(cr, rgb(56, 60, 68));
  cairo_stroke(cr);
  cairo_arc(cr, bl + bw - s * 0.14, bt + s * 0.12, s * 0.04, 0, 2 * M_PI);
  set(cr, rgb(90, 220, 90));
  cairo_fill(cr);
  cairo_rectangle(cr, x + s * 0.24, y + s * 0.62, s * 0.52, s * 0.30);
  set(cr, kGlyph);
  cairo_fill_preserve(cr);
  set(cr, kGreyDark);
  cairo_stroke(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, x + s * 0.32, y + s * (0.72 + 0.1 * i));
    cairo_line_to(cr, x + s * 0.68, y + s * (0.72 + 0.1 * i));
  }
  set(cr, rgb(140, 146, 156));
  cairo_set_line_width(cr, std::max(1.0, s / 24));
  cairo_stroke(cr);
}

void trash(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  // A bin with its lid lifted a little.
  cairo_move_to(cr, x + s * 0.22, y + s * 0.32);
  cairo_line_to(cr, x + s * 0.78, y + s * 0.32);
  cairo_line_to(cr, x + s * 0.72, y + s * 0.92);
  cairo_line_to(cr, x + s * 0.28, y + s * 0.92);
  cairo_close_path(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(x, 0, x + s, 0);
  cairo_pattern_add_color_stop_rgb(shade, 0, 0.55, 0.60, 0.68);
  cairo_pattern_add_color_stop_rgb(shade, 0.45, 0.78, 0.82, 0.88);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.50, 0.55, 0.62);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  set(cr, rgb(60, 66, 76));
  cairo_set_line_width(cr, std::max(1.0, s / 18));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  for (double fx : {0.40, 0.50, 0.60}) {
    cairo_move_to(cr, x + s * fx, y + s * 0.42);
    cairo_line_to(cr, x + s * fx, y + s * 0.82);
  }
  set(cr, rgb(70, 76, 86));
  cairo_set_line_width(cr, std::max(1.0, s / 22));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, x + s / 2, y + s * 0.22);
  cairo_rotate(cr, -0.12);
  cairo_rectangle(cr, -s * 0.34, -s * 0.04, s * 0.68, s * 0.09);
  cairo_rectangle(cr, -s * 0.10, -s * 0.12, s * 0.20, s * 0.09);
  set(cr, rgb(90, 96, 106));
  cairo_fill(cr);
  cairo_restore(cr);
  // A small red cross on the bin: it removes.
  cairo_move_to(cr, x + s * 0.70, y + s * 0.58);
  cairo_line_to(cr, x + s * 0.90, y + s * 0.78);
  cairo_move_to(cr, x + s * 0.90, y + s * 0.58);
  cairo_line_to(cr, x + s * 0.70, y + s * 0.78);
  stroke_glyph(cr, s * 0.09, kRed);
}

void arrow(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  // A blue arrow pointing right, to the field.
  cairo_move_to(cr, x + s * 0.10, y + s * 0.38);
  cairo_line_to(cr, x + s * 0.52, y + s * 0.38);
  cairo_line_to(cr, x + s * 0.52, y + s * 0.16);
  cairo_line_to(cr, x + s * 0.92, y + s * 0.50);
  cairo_line_to(cr, x + s * 0.52, y + s * 0.84);
  cairo_line_to(cr, x + s * 0.52, y + s * 0.62);
  cairo_line_to(cr, x + s * 0.10, y + s * 0.62);
  cairo_close_path(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + s);
  cairo_pattern_add_color_stop_rgb(shade, 0, 0.35, 0.62, 0.95);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.12, 0.38, 0.78);
  cairo_set_source(cr, shade);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  set(cr, kBlueDark);
  cairo_set_line_width(cr, std::max(1.0, s / 20));
  cairo_stroke(cr);
}

void big_check(cairo_t* cr, double x, double y, double s) {
  check_mark(cr, x - s * 0.04, y + s * 0.02, s * 1.08, s * 0.22, kGreenDark);
  check_mark(cr, x - s * 0.04, y + s * 0.02, s * 1.08, s * 0.13, kGreen);
}

void big_cross(cairo_t* cr, double x, double y, double s) {
  cross(cr, x - s * 0.1, y - s * 0.1, s * 1.2, s * 0.22, kRedDark);
  cross(cr, x - s * 0.1, y - s * 0.1, s * 1.2, s * 0.13, kRed);
}

void check_box(cairo_t* cr, double x, double y, double s, bool ticked) {
  const double l = x + 1.5, t = y + 1.5, w = s - 3, h = s - 3;
  cairo_rectangle(cr, l, t, w, h);
  set(cr, rgb(255, 255, 255));
  cairo_fill_preserve(cr);
  set(cr, rgb(112, 112, 112));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (ticked) check_mark(cr, x, y, s, s * 0.14, rgb(32, 32, 32));
}

// ---- canvases ----

struct Canvas {
  cairo_surface_t* surface;
  cairo_t* cr;
  Canvas(int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr(cairo_create(surface)) {}
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

uint32_t pack(Colour c) {
  auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return 0xFF000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Flattens the drawing onto `matte`. With a key, pixels less than half covered become the key
// and the rest are blended onto the matte, then nudged off the key if they happen to equal it.
bool save(Canvas& canvas, const std::string& path, Colour matte, const Colour* key) {
  cairo_surface_flush(canvas.surface);
  const int width = cairo_image_surface_get_width(canvas.surface);
  const int height = cairo_image_surface_get_height(canvas.surface);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const uint32_t key_pixel = key ? (pack(*key) & 0x00FFFFFFu) : 0;
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(canvas.surface) +
                                                       y * cairo_image_surface_get_stride(canvas.surface));
    auto* row =
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out) + y * cairo_image_surface_get_stride(out));
    for (int x = 0; x < width; ++x) {
      const uint32_t p = in[x];
      const double a = (p >> 24) / 255.0;
      // Premultiplied: colour = premultiplied + (1 - a) * matte.
      const Colour c{((p >> 16) & 0xFF) / 255.0 + (1 - a) * matte.r, ((p >> 8) & 0xFF) / 255.0 + (1 - a) * matte.g,
                     (p & 0xFF) / 255.0 + (1 - a) * matte.b};
      uint32_t pixel = pack(c) & 0x00FFFFFFu;
      if (key) {
        if (a < 0.5) pixel = key_pixel;
        else if (pixel == key_pixel) pixel ^= 0x000001u;
      }
      row[x] = pixel;
    }
  }
  cairo_surface_mark_dirty(out);
  const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  if (ok) std::printf("%s\n", path.c_str());
  return ok;
}

using Drawing = std::function<void(cairo_t*, double, double, double)>;

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const Colour white = rgb(255, 255, 255), cyan = rgb(0, 255, 255), magenta = rgb(255, 0, 255);
  // The dialogs' pale yellow, where the button images are shown.
  const Colour dialog = rgb(255, 255, 215);
  bool ok = true;

  auto single = [&](int id, const char* name, int size, const Drawing& draw, Colour matte, const Colour* key) {
    Canvas canvas(size, size);
    draw(canvas.cr, 0, 0, size);
    ok = save(canvas, folder + "/" + std::to_string(id) + "-" + name + ".png", matte, key) && ok;
  };

  // State icons: 16-pixel ones for painting fields (1089-1093), 32-pixel ones for the note
  // dialog and the report (1095-1099), on white, which the note dialog keys out.
  const struct {
    int small_id, large_id;
    const char* name;
    Drawing draw;
  } states[] = {
      {1089, 1099, "checked", checked},
      {1090, 1095, "checked-twice", checked_twice},
      {1091, 1096, "needs-review", needs_review},
      {1092, 1097, "warning", suspect},
      {1093, 1098, "error", error},
  };
  for (const auto& state : states) {
    single(state.small_id, state.name, 16, state.draw, white, &white);
    single(state.large_id, state.name, 32, state.draw, white, &white);
  }
  single(2000, "note", 32, note, white, &white);

  // The review list's 16-pixel strip, white keyed out: 0 no state, 1 needs review (also
  // suspect), 2 error, 3 checked, 4 checked twice, 5-12 further marks, 13 a note.
  {
    const Drawing strip[] = {no_state, needs_review, error,  checked, checked_twice, suspect, info,
                             flag,     clock,        person, printer, trash,         arrow,   note};
    const int count = static_cast<int>(sizeof(strip) / sizeof(strip[0]));
    Canvas canvas(16 * count, 16);
    for (int i = 0; i < count; ++i) strip[i](canvas.cr, 16.0 * i + 0.5, 0.5, 15);
    ok = save(canvas, folder + "/2001-state-strip.png", white, &white) && ok;
  }

  // Button images, cyan keyed out, blended onto the dialogs' yellow.
  single(660, "print", 24, printer, dialog, &cyan);
  single(689, "accept", 24, big_check, dialog, &cyan);
  single(701, "cancel", 24, big_cross, dialog, &cyan);
  single(772, "remove", 24, trash, dialog, &cyan);
  single(990, "go-to", 24, arrow, dialog, &cyan);

  // The list control's check boxes: unchecked, checked; magenta keyed out, on white rows.
  {
    Canvas canvas(32, 16);
    check_box(canvas.cr, 0, 0, 16, false);
    check_box(canvas.cr, 16, 0, 16, true);
    ok = save(canvas, folder + "/485-check-boxes.png", white, &magenta) && ok;
  }
  return ok ? 0 : 1;
}
