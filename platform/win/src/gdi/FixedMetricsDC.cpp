// The fixed-metrics test context: a memory DC whose text face is a constant one and which
// records every drawing call.
#include "win/FixedMetricsDC.h"

#include <optional>

#include "gdi/DeviceContext.h"

namespace zqw {
namespace gdi {
namespace {

std::optional<FixedMetrics>& default_metrics() {
  static std::optional<FixedMetrics> metrics;
  return metrics;
}

// Every character advances the same; each visible one is drawn as a box filling its advance
// (less one pixel) from the top of the characters (below the internal leading) to the
// baseline, so a pixel check can see exactly where text landed.
class FixedFace final : public TextFace {
 public:
  explicit FixedFace(const FixedMetrics& m) : metrics_in_(m) {
    metrics_.tmAscent = m.ascent;
    metrics_.tmDescent = m.descent;
    metrics_.tmHeight = m.ascent + m.descent;
    metrics_.tmInternalLeading = m.internal_leading;
    metrics_.tmExternalLeading = m.external_leading;
    metrics_.tmAveCharWidth = m.advance;
    metrics_.tmMaxCharWidth = m.advance;
    metrics_.tmWeight = FW_NORMAL;
    metrics_.tmFirstChar = 0x20;
    metrics_.tmLastChar = 0xFF;
    metrics_.tmDefaultChar = 0x1F;
    metrics_.tmBreakChar = 0x20;
    metrics_.tmDigitizedAspectX = 96;
    metrics_.tmDigitizedAspectY = 96;
    metrics_.tmPitchAndFamily = FF_MODERN;  // fixed pitch: the TMPF_FIXED_PITCH bit clear
    face_name_ = "Fixed";
    advances_.fill(m.advance * kUnitsPerPixel);
  }

  void Draw(cairo_t* cr, double x, double baseline, std::string_view text, int underline_index) const override {
    const double top = baseline - metrics_in_.ascent + metrics_in_.internal_leading;
    const double height = baseline - top;
    const double width = metrics_in_.advance > 1 ? metrics_in_.advance - 1 : metrics_in_.advance;
    for (size_t i = 0; i < text.size(); ++i) {
      const double left = x + static_cast<double>(i) * metrics_in_.advance;
      if (text[i] != ' ' && text[i] != '\t') cairo_rectangle(cr, left, top, width, height);
      if (static_cast<int>(i) == underline_index && metrics_in_.descent > 0)
        cairo_rectangle(cr, left, baseline + 1, metrics_in_.advance, 1);
    }
    cairo_fill(cr);
  }

 private:
  FixedMetrics metrics_in_;
};

}  // namespace

const FixedMetrics* DefaultFixedMetrics() {
  auto& metrics = default_metrics();
  return metrics ? &*metrics : nullptr;
}

std::shared_ptr<const TextFace> MakeFixedFace(const FixedMetrics& metrics) {
  return std::make_shared<FixedFace>(metrics);
}

}  // namespace gdi

HDC CreateFixedMetricsDC(const FixedMetrics& metrics) {
  auto bitmap = gdi::MakeBitmap(metrics.width, metrics.height, false);
  if (!bitmap) return nullptr;
  {
    gdi::CairoPtr cr(cairo_create(bitmap->surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
  }
  auto dc = gdi::MakeMemoryDC(96);
  dc->UseFixedMetrics(metrics);
  gdi::Register(bitmap);
  dc->Select(bitmap);
  dc->AdoptBitmap(bitmap);
  return gdi::DeviceContext::Register(std::move(dc));
}

bool IsFixedMetricsDC(HDC dc) {
  auto* context = gdi::DeviceContext::FromHandle(dc);
  return context != nullptr && context->recording();
}

std::vector<DrawRecord> DrawRecords(HDC dc) {
  auto* context = gdi::DeviceContext::FromHandle(dc);
  if (context == nullptr || context->recorder() == nullptr) return {};
  return context->recorder()->records();
}

void ClearDrawRecords(HDC dc) {
  auto* context = gdi::DeviceContext::FromHandle(dc);
  if (context != nullptr && context->recorder() != nullptr) context->recorder()->Clear();
}

void SetDefaultFixedMetrics(const FixedMetrics* metrics) {
  if (metrics) gdi::default_metrics() = *metrics;
  else gdi::default_metrics().reset();
}

}  // namespace zqw
