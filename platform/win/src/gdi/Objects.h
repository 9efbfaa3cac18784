// GDI objects (fonts, pens, brushes, bitmaps) behind their handles.
//
// A handle is the address of its object. The registry keeps every live object and answers
// whether a handle is valid, so a stale or foreign handle fails instead of crashing. Device
// contexts hold their selected objects by shared_ptr, in the current state and in saved
// states alike: DeleteObject refuses an object that is selected (in any DC's current state),
// and an object deleted while only a saved state still holds it lives on, unreachable by
// handle, until that state is dropped.
#pragma once

#include <memory>
#include <string>

#include "gdi/CairoHandles.h"
#include "gdi/TextFace.h"
#include "win/gdi.h"

namespace zqw::gdi {

class DeviceContext;

enum class ObjectKind { Font, Pen, Brush, Bitmap };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const ObjectKind kind;
  bool stock = false;            // owned by the system: DeleteObject succeeds and does nothing
  bool owned_elsewhere = false;  // e.g. an image list's own bitmaps: DeleteObject fails
  int current_selections = 0;    // DCs whose current state holds it
  HGDIOBJ handle() { return reinterpret_cast<HGDIOBJ>(this); }
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::Font) {}
  LOGFONTA requested{};
  // Realized on first use, per backend (see DeviceContext::face).
  mutable std::shared_ptr<const TextFace> pango_face;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::Pen) {}
  int style = PS_SOLID;
  int width = 0;
  COLORREF colour = 0;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  bool hollow = false;
  COLORREF colour = 0;
  int system_colour = -1;  // >= 0: a system colour brush, its colour read at use
  COLORREF effective_colour() const;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
  SurfacePtr surface;  // CAIRO_FORMAT_RGB24; a monochrome bitmap holds only black and white
  bool monochrome = false;
  int width = 1;
  int height = 1;
  DeviceContext* selected_into = nullptr;  // the memory DC whose current state holds it
  // Monochrome bitmaps: forces every pixel to black or white after drawing.
  void Threshold();
};

// Registers `object` and returns its handle.
HGDIOBJ Register(std::shared_ptr<GdiObject> object);
// The live object of a handle (stock objects included), or null.
std::shared_ptr<GdiObject> Lookup(HGDIOBJ handle);
template <typename T>
std::shared_ptr<T> LookupAs(HGDIOBJ handle, ObjectKind kind) {
  auto object = Lookup(handle);
  if (!object || object->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}
// Removes a handle from the registry (the object lives on while something holds it).
void Unregister(HGDIOBJ handle);

// Stock objects, made on first use.
std::shared_ptr<GdiObject> Stock(int index);
std::shared_ptr<FontObject> StockFont(int index);
std::shared_ptr<BitmapObject> StockBitmap();  // the 1x1 monochrome bitmap of a new memory DC

// A bitmap of the given size, all black, colour or monochrome; null for a bad size.
std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool monochrome);

// LOGFONT defaults of the stock fonts.
LOGFONTA StockLogFont(int index);

}  // namespace zqw::gdi
