// Owning handles for Cairo and Pango objects: one unique_ptr type per object kind, so no
// drawing code ever calls a destroy or unref function by hand.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

namespace zqw::gdi {

// The deleters hold no state, so a handle is as small as a raw pointer, and unique_ptr skips the
// call for null. Destroying drops one reference, so a handle must be given a reference it owns.
struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// Cairo reports a failed creation with a non-null error surface, so a SurfacePtr can test true
// after a failure; check cairo_surface_status as well.
struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct PatternDestroy {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
struct FontOptionsDestroy {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
// Taking void* lets one deleter serve the font map, context, font and layout handles. A borrowed
// object, such as Pango's default font map, needs its own g_object_ref before it goes into a
// handle.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
// Descriptions are not reference counted, so two handles must never hold the same one.
struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
struct AttrListUnref {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
struct FontMetricsUnref {
  void operator()(PangoFontMetrics* metrics) const { pango_font_metrics_unref(metrics); }
};

using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDestroy>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, FontOptionsDestroy>;
using FontMapPtr = std::unique_ptr<PangoFontMap, GObjectUnref>;
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;
using PangoFontPtr = std::unique_ptr<PangoFont, GObjectUnref>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListUnref>;
using FontMetricsPtr = std::unique_ptr<PangoFontMetrics, FontMetricsUnref>;

// A new reference to `surface` (cairo_surface_reference), owned.
inline SurfacePtr share(cairo_surface_t* surface) { return SurfacePtr(cairo_surface_reference(surface)); }

}  // namespace zqw::gdi
