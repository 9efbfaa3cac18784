// Window DCs over a surface the window system owns: the origin, the clip, and what a window DC
// cannot do.
#include <cairo.h>

#include "FixedMetricsCanvas.h"
#include "gdi/SurfaceDC.h"

namespace {

// The tests draw through window DCs onto a small white cairo image and read the pixels straight
// from its memory, which shows where each drawing really lands on the surface. A window DC takes
// an origin and a clip rectangle, both in surface coordinates, while drawing and clip queries use
// coordinates relative to that origin. The image must outlive the DC drawing on it, so each test
// creates it first and deletes the DC before the end.
class Surface {
 public:
  Surface() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 80)) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  ~Surface() { cairo_surface_destroy(surface_); }
  // A copy would destroy the same cairo surface a second time.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  cairo_surface_t* get() const { return surface_; }
  COLORREF pixel(int x, int y) const {
    // Cairo may still hold back drawing; it has to be flushed before the image memory is read
    // directly.
    cairo_surface_flush(surface_);
    // Rows are a stride apart, in bytes, which may be more than the width times four.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                        y * cairo_image_surface_get_stride(surface_));
    const uint32_t p = row[x];
    // RGB24 keeps red in bits 16 to 23, while a COLORREF has it in the lowest byte, so the
    // channels are taken apart and repacked.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

 private:
  cairo_surface_t* surface_;
};

TEST(WindowDC, DrawsInWindowCoordinatesClippedToTheWindow) {
  Surface surface;
  // A window whose client area starts at (20, 10) on the surface and is 30 x 20.
  HDC dc = zqw::gdi::CreateSurfaceDC(surface.get(), POINT{20, 10}, RECT{20, 10, 50, 30});
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(zqw::gdi::SurfaceOfDC(dc), surface.get());
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 30, 20})) << "in the window's own coordinates";
  // Reaches far past the window on all sides, so only the clip can stop the fill.
  RECT all{-100, -100, 200, 200};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(surface.pixel(20, 10), RGB(0, 0, 0));
  // Right and bottom edges are exclusive: 49, 29 is the window's last pixel and column 50 is
  // already outside.
  EXPECT_EQ(surface.pixel(49, 29), RGB(0, 0, 0));
  EXPECT_EQ(surface.pixel(50, 29), RGB(255, 255, 255));
  EXPECT_EQ(surface.pixel(19, 10), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  // No bitmap goes into a window DC.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  BITMAP info{};
  GetObjectA(bitmap, sizeof(info), &info);
  EXPECT_EQ(info.bmBitsPixel, 32) << "compatible with a window: colour";
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(WindowDC, RestrictingNarrowsTheBaseClipAndSurvivesSavedStates) {
  Surface surface;
  HDC dc = zqw::gdi::CreateSurfaceDC(surface.get(), POINT{0, 0}, RECT{0, 0, 100, 80});
  // Saved before the clip is narrowed: restoring this state must not bring the wider clip back.
  SaveDC(dc);
  ASSERT_TRUE(zqw::gdi::RestrictSurfaceDC(dc, RECT{10, 10, 20, 20}));
  RestoreDC(dc, -1);
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{10, 10, 20, 20}));
  RECT all{0, 0, 100, 80};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(surface.pixel(15, 15), RGB(0, 0, 0));
  EXPECT_EQ(surface.pixel(25, 15), RGB(255, 255, 255));
  DeleteDC(dc);
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(zqw::gdi::RestrictSurfaceDC(memory, RECT{0, 0, 1, 1}));
  DeleteDC(memory);
  EXPECT_EQ(zqw::gdi::CreateSurfaceDC(nullptr, POINT{0, 0}, RECT{0, 0, 1, 1}), nullptr);
}

TEST(WindowDC, DefaultFixedMetricsReachEveryNewDC) {
  Surface surface;
  zqw::FixedMetrics metrics;
  metrics.advance = 5;
  zqw::SetDefaultFixedMetrics(&metrics);
  HDC dc = zqw::gdi::CreateSurfaceDC(surface.get(), POINT{0, 0}, RECT{0, 0, 100, 80});
  HDC memory = CreateCompatibleDC(nullptr);
  // Cleared before anything is measured: both DCs keep the metrics that were the default when they
  // were created.
  zqw::SetDefaultFixedMetrics(nullptr);
  SIZE size{};
  GetTextExtentPoint32A(dc, "abcd", 4, &size);
  EXPECT_EQ(size.cx, 20);
  GetTextExtentPoint32A(memory, "abcd", 4, &size);
  EXPECT_EQ(size.cx, 20);
  EXPECT_TRUE(zqw::IsFixedMetricsDC(dc));
  TextOutA(dc, 3, 4, "ab", 2);
  const auto records = zqw::DrawRecords(dc);
  ASSERT_EQ(records.size(), 1u);
  // Two characters of advance 5 make 10, so the cells run from 3 to 13; the height of 16 takes
  // them from 4 to 20.
  EXPECT_EQ(records[0].rect, (RECT{3, 4, 13, 20}));
  DeleteDC(dc);
  DeleteDC(memory);
  HDC pango = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(zqw::IsFixedMetricsDC(pango));
  DeleteDC(pango);
}

}  // namespace
