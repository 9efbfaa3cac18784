/*
 * Keeps GDI objects alive and findable through a process-wide registry that maps each object's
 * address, which is also its handle, to a shared_ptr. New objects enter through Register, are
 * resolved by Lookup and leave through Unregister, after which other owners may still hold them.
 * Stock objects are built on first request, flagged, registered and also kept in a cache of their
 * own, so later requests share one instance. The rest supplies the stock fonts' defaults, brush
 * colours and the cairo surfaces behind bitmaps.
 */
#include "gdi/Objects.h"

#include <cstring>
#include <unordered_map>

#include "win/syscolor.h"

namespace zqw::gdi {
namespace {

std::unordered_map<GdiObject*, std::shared_ptr<GdiObject>>& registry() {
  // Never destroyed: objects may still be released while the process exits.
  static auto* objects = new std::unordered_map<GdiObject*, std::shared_ptr<GdiObject>>();
  return *objects;
}

LOGFONTA log_font(LONG height, LONG weight, BYTE pitch_and_family, const char* face) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = ANSI_CHARSET;
  font.lfPitchAndFamily = pitch_and_family;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// Builds a fresh object on each call and neither flags nor registers it; Stock does both. An
// unknown index gives null.
std::shared_ptr<GdiObject> make_stock(int index) {
  auto brush = [](COLORREF colour, bool hollow) {
    auto b = std::make_shared<BrushObject>();
    b->colour = colour;
    b->hollow = hollow;
    return std::shared_ptr<GdiObject>(b);
  };
  auto pen = [](int style, COLORREF colour) {
    auto p = std::make_shared<PenObject>();
    p->style = style;
    p->colour = colour;
    return std::shared_ptr<GdiObject>(p);
  };
  switch (index) {
    case WHITE_BRUSH: return brush(RGB(255, 255, 255), false);
    case LTGRAY_BRUSH: return brush(RGB(192, 192, 192), false);
    case GRAY_BRUSH: return brush(RGB(128, 128, 128), false);
    case DKGRAY_BRUSH: return brush(RGB(64, 64, 64), false);
    case BLACK_BRUSH: return brush(RGB(0, 0, 0), false);
    case NULL_BRUSH: return brush(0, true);
    case DC_BRUSH: return brush(RGB(255, 255, 255), false);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, 0);
    case DC_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: {
      auto font = std::make_shared<FontObject>();
      font->requested = StockLogFont(index);
      return font;
    }
    default: return nullptr;
  }
}

}  // namespace

COLORREF BrushObject::effective_colour() const {
  // The system colour is looked up on every call, so a brush tied to one follows later changes
  // without being rebuilt.
  return system_colour >= 0 ? static_cast<COLORREF>(GetSysColor(system_colour)) : colour;
}

void BitmapObject::Threshold() {
  if (!monochrome || !surface) return;
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty below
  // afterwards, or it may work from stale contents.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    // Rows are found by the stride cairo reports, which may exceed width * 4.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      // Integer weights that sum to 1000 keep the result within 0 to 255. Pure red gives 255 * 299
      // / 1000 = 76 and turns black; pure green gives 149 and turns white.
      const int luminance = (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
      row[x] = luminance >= 128 ? 0x00FFFFFFu : 0u;
    }
  }
  cairo_surface_mark_dirty(surface.get());
}

LOGFONTA StockLogFont(int index) {
  switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    // A positive height is a cell height, from which EmPixels derives the em using the face's
    // ascent and descent. The negative heights below give the em directly: -11 means 11 pixels.
    case SYSTEM_FIXED_FONT: return log_font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT: return log_font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case DEFAULT_GUI_FONT: return log_font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    default: return log_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
  }
}

HGDIOBJ Register(std::shared_ptr<GdiObject> object) {
  if (!object) return nullptr;
  // Taken before the move, which leaves `object` empty.
  GdiObject* raw = object.get();
  registry()[raw] = std::move(object);
  return raw->handle();
}

std::shared_ptr<GdiObject> Lookup(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  auto& objects = registry();
  // The handle serves only as a key and is not dereferenced, so a stale value simply finds
  // nothing. Returning a shared_ptr keeps the object alive for the caller even if it is
  // unregistered meanwhile.
  auto found = objects.find(reinterpret_cast<GdiObject*>(handle));
  return found == objects.end() ? nullptr : found->second;
}

// Erasing an unknown handle does nothing.
void Unregister(HGDIOBJ handle) { registry().erase(reinterpret_cast<GdiObject*>(handle)); }

std::shared_ptr<GdiObject> Stock(int index) {
  static auto* made = new std::unordered_map<int, std::shared_ptr<GdiObject>>();
  auto& stock = *made;
  auto found = stock.find(index);
  if (found != stock.end()) return found->second;
  auto object = make_stock(index);
  // A failed index is not cached, so asking again ends here again.
  if (!object) return nullptr;
  object->stock = true;
  Register(object);
  stock.emplace(index, object);
  return object;
}

std::shared_ptr<FontObject> StockFont(int index) {
  auto object = Stock(index);
  // The kind must match before the static cast: WHITE_PEN, for example, gives null here.
  if (!object || object->kind != ObjectKind::Font) return nullptr;
  return std::static_pointer_cast<FontObject>(object);
}

std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool monochrome) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  auto bitmap = std::make_shared<BitmapObject>();
  bitmap->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  // Cairo reports a failed creation through the surface's status, not a null pointer. Returning
  // here releases the surface along with the bitmap.
  if (cairo_surface_status(bitmap->surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->monochrome = monochrome;
  return bitmap;
}

std::shared_ptr<BitmapObject> StockBitmap() {
  // The initializer runs once, on the first call; later calls return the same bitmap.
  static auto* bitmap = new std::shared_ptr<BitmapObject>([] {
    auto b = MakeBitmap(1, 1, true);
    b->stock = true;
    Register(b);
    return b;
  }());
  return *bitmap;
}

}  // namespace zqw::gdi
