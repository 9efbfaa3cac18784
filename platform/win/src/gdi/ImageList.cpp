// Image lists: each image an ARGB surface of cx by cy, transparent (alpha 0, black) where the
// mask says so. Drawing paints it through Cairo, so it works on every kind of DC.
#include <memory>
#include <unordered_map>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/Objects.h"
#include "gdi/PendingGlyphs.h"
#include "win/imagelist.h"
#include "win/syscolor.h"

using namespace zqw::gdi;

namespace {

// `images` holds the real contents and the two strips are a cache built from it for
// ImageList_GetImageInfo. Code that changes `images` must clear strip_current, or callers go on
// getting bitmaps of the old contents.
struct ImageList {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  COLORREF back_colour = CLR_NONE;
  std::vector<SurfacePtr> images;
  // The bitmaps handed out by ImageList_GetImageInfo: all images side by side, rebuilt when
  // the images have changed since.
  std::shared_ptr<BitmapObject> strip;
  std::shared_ptr<BitmapObject> mask_strip;
  bool strip_current = false;

  bool masked() const { return (flags & ILC_MASK) != 0; }
  ~ImageList() { drop_strips(); }
  void drop_strips() {
    for (auto* bitmap : {&strip, &mask_strip})
      if (*bitmap) {
        // The handle is read from the bitmap object, so it must be unregistered before the pointer
        // is reset.
        Unregister((*bitmap)->handle());
        bitmap->reset();
      }
    strip_current = false;
  }
};

// The map owns the lists; the key is the list's own address, which is also the value handed out as
// HIMAGELIST.
std::unordered_map<ImageList*, std::unique_ptr<ImageList>>& lists() {
  // Never destroyed: objects may still be released while the process exits.
  static auto* all = new std::unordered_map<ImageList*, std::unique_ptr<ImageList>>();
  return *all;
}

// Compares the handle with the known addresses without dereferencing it, so a value that is not in
// the map gives nullptr.
ImageList* list_of(HIMAGELIST handle) {
  auto found = lists().find(reinterpret_cast<ImageList*>(handle));
  return found == lists().end() ? nullptr : found->second.get();
}

// The stride is in bytes, so the row offset is added to the byte pointer before the cast. Flush
// the surface before reading through this and mark it dirty after writing.
uint32_t* row_of(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

// COLORREF keeps red in its lowest byte while the surface keeps blue there: RGB(255, 128, 0) is
// 0x000080FF and becomes 0x00FF8000.
uint32_t pixel_of(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

// Cuts the strip into images; `transparent(x, y)` says which pixels the mask hides.
template <typename Transparent>
int add_images(ImageList& list, BitmapObject& strip, Transparent transparent) {
  // Columns left over are ignored: a strip 50 wide with cx 16 gives 3 images and columns 48 and 49
  // are unused. A strip narrower than one image gives 0 and fails.
  const int count = strip.width / list.cx;
  if (count <= 0) return -1;
  cairo_surface_t* source = strip.surface.get();
  FlushPendingGlyphs();
  cairo_surface_flush(source);
  const int first = static_cast<int>(list.images.size());
  for (int i = 0; i < count; ++i) {
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list.cx, list.cy));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return -1;
    for (int y = 0; y < list.cy; ++y) {
      uint32_t* out = row_of(image.get(), y);
      for (int x = 0; x < list.cx; ++x) {
        const int sx = i * list.cx + x;
        // Rows below the end of a low strip read as black. The source's top byte is dropped, since
        // alpha is decided on the next line.
        const uint32_t pixel = y < strip.height ? row_of(source, y)[sx] & 0x00FFFFFFu : 0;
        // Alpha is either 0 with black or 255, so the colours are already valid as premultiplied
        // ARGB32 and later code can tell hidden from visible by alpha alone.
        out[x] = list.masked() && transparent(sx, y) ? 0u : (0xFF000000u | pixel);
      }
    }
    cairo_surface_mark_dirty(image.get());
    list.images.push_back(std::move(image));
  }
  list.strip_current = false;
  return first;
}

void rebuild_strips(ImageList& list) {
  if (list.strip_current && list.strip) return;
  list.drop_strips();
  // An empty list would otherwise ask for a bitmap of width 0.
  const int width = std::max(1, static_cast<int>(list.images.size()) * list.cx);
  list.strip = MakeBitmap(width, list.cy, false);
  list.mask_strip = MakeBitmap(width, list.cy, true);
  if (!list.strip || !list.mask_strip) return;
  for (size_t i = 0; i < list.images.size(); ++i) {
    cairo_surface_t* image = list.images[i].get();
    for (int y = 0; y < list.cy; ++y) {
      const uint32_t* in = row_of(image, y);
      uint32_t* colour = row_of(list.strip->surface.get(), y);
      uint32_t* mask = row_of(list.mask_strip->surface.get(), y);
      for (int x = 0; x < list.cx; ++x) {
        const size_t at = i * static_cast<size_t>(list.cx) + static_cast<size_t>(x);
        const bool hidden = (in[x] >> 24) == 0;
        colour[at] = hidden ? 0u : (in[x] & 0x00FFFFFFu);
        // White for hidden is the same sense that ImageList_Add reads, so the two strips of a
        // masked list can be added to another one.
        mask[at] = hidden ? 0x00FFFFFFu : 0u;
      }
    }
  }
  cairo_surface_mark_dirty(list.strip->surface.get());
  cairo_surface_mark_dirty(list.mask_strip->surface.get());
  for (auto* bitmap : {&list.strip, &list.mask_strip}) {
    (*bitmap)->owned_elsewhere = true;
    Register(*bitmap);
  }
  // Set last, so that a failed MakeBitmap leaves the cache marked stale and the next call tries
  // again.
  list.strip_current = true;
}

}  // namespace

extern "C" {

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  auto list = std::make_unique<ImageList>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  // The initial count only reserves room; the list starts empty and grows as needed whatever was
  // passed.
  if (initial > 0 && initial < 4096) list->images.reserve(static_cast<size_t>(initial));
  ImageList* raw = list.get();
  lists().emplace(raw, std::move(list));
  return reinterpret_cast<HIMAGELIST>(raw);
}

// Erasing the entry destroys the list, whose destructor also unregisters its strips.
BOOL ImageList_Destroy(HIMAGELIST handle) { return lists().erase(reinterpret_cast<ImageList*>(handle)) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageList* list = list_of(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageList* list = list_of(handle);
  if (list == nullptr || cx == nullptr || cy == nullptr) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  ImageList* list = list_of(handle);
  auto strip = LookupAs<BitmapObject>(image, ObjectKind::Bitmap);
  if (list == nullptr || !strip) return -1;
  auto mask_bitmap = LookupAs<BitmapObject>(mask, ObjectKind::Bitmap);
  cairo_surface_t* mask_surface = mask_bitmap ? mask_bitmap->surface.get() : nullptr;
  FlushPendingGlyphs();
  // add_images flushes the image strip but knows nothing of the mask, which is read directly in
  // the lambda below.
  if (mask_surface) cairo_surface_flush(mask_surface);
  return add_images(*list, *strip, [&](int x, int y) {
    // With no mask bitmap, or beyond the edges of a smaller one, the pixel counts as visible.
    if (!mask_surface || x >= mask_bitmap->width || y >= mask_bitmap->height) return false;
    return (row_of(mask_surface, y)[x] & 0x00FFFFFFu) != 0;  // 1 (white) = transparent
  });
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask_colour) {
  ImageList* list = list_of(handle);
  auto strip = LookupAs<BitmapObject>(image, ObjectKind::Bitmap);
  if (list == nullptr || !strip) return -1;
  cairo_surface_t* source = strip->surface.get();
  FlushPendingGlyphs();
  cairo_surface_flush(source);
  // CLR_DEFAULT takes the strip's top left pixel as the key. It is fetched here, before the loop
  // below can turn that pixel black.
  const uint32_t key = mask_colour == CLR_DEFAULT ? (row_of(source, 0)[0] & 0x00FFFFFFu) : pixel_of(mask_colour);
  // A strip lower than the images has no pixels below its last row, so none of the key colour.
  const int first = add_images(
      *list, *strip, [&](int x, int y) { return y < strip->height && (row_of(source, y)[x] & 0x00FFFFFFu) == key; });
  // An unmasked list ignores the key, so the caller's bitmap is left as it was.
  if (first < 0 || !list->masked()) return first;
  // As documented, the key-coloured pixels of the caller's bitmap are turned black too.
  for (int y = 0; y < strip->height; ++y) {
    // This must follow add_images, which still needs to find the key colour in the strip. It
    // covers the full width, including columns too few to make an image.
    uint32_t* row = row_of(source, y);
    for (int x = 0; x < strip->width; ++x)
      if ((row[x] & 0x00FFFFFFu) == key) row[x] = 0;
  }
  cairo_surface_mark_dirty(source);
  return first;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  ImageList* list = list_of(handle);
  if (list == nullptr) return FALSE;
  if (index == -1) {
    list->images.clear();
  } else {
    if (index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
    // Later images move down by one: after removing index 1 of 4, the old 2 and 3 are 1 and 2.
    list->images.erase(list->images.begin() + index);
  }
  list->strip_current = false;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  ImageList* list = list_of(handle);
  DeviceContext* context = DeviceContext::FromHandle(dc);
  if (list == nullptr || context == nullptr || index < 0 || index >= static_cast<int>(list->images.size()))
    return FALSE;
  // Only the origin is mapped; the image keeps its size of cx by cy in device pixels.
  const POINT at = context->ToDevice(POINT{x, y});
  DrawRecord record;
  record.kind = DrawKind::Blit;
  record.rect = RECT{at.x, at.y, at.x + list->cx, at.y + list->cy};
  record.flags = style;
  record.text = std::to_string(index);
  context->Record(record);
  cairo_t* cr = context->Cairo();
  if (cr == nullptr) return FALSE;
  cairo_surface_t* image = list->images[static_cast<size_t>(index)].get();
  {
    CairoSaved saved(cr);
    cairo_rectangle(cr, at.x, at.y, list->cx, list->cy);
    // Needed because cairo_paint covers the whole clip: with the SOURCE operator it would
    // otherwise also wipe everything around the image.
    cairo_clip(cr);
    if (style & ILD_MASK) {
      // The mask itself: black where the image shows, white where it is transparent.
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      // Uses just the alpha of the image, so black lands on visible pixels and the white stays on
      // hidden ones.
      cairo_mask_surface(cr, image, at.x, at.y);
    } else {
      const bool transparent = list->masked() && ((style & ILD_TRANSPARENT) || list->back_colour == CLR_NONE);
      if (list->masked() && !transparent) {
        SetSourceColour(cr, list->back_colour);
        cairo_paint(cr);
      }
      // Masked images need OVER so that pixels with alpha 0 leave the background alone; unmasked
      // ones are opaque and can simply replace it.
      const cairo_operator_t op = list->masked() ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE;
      // On a printed document, through the document's kept copy (see SharedImages.h).
      SharedImages* shared = context->DocumentImages();
      const SharedImages::Use use = shared ? shared->Padded(image, context->PageNumber()) : SharedImages::Use{};
      if (use.padded) {
        // A save of its own, so the translation is undone before the blend below, which uses at.x
        // and at.y again.
        CairoSaved placed(cr);
        cairo_translate(cr, at.x, at.y);
        PaintKept(cr, use, CAIRO_FILTER_GOOD, op, !list->masked());
      } else {
        cairo_set_source_surface(cr, image, at.x, at.y);
        cairo_set_operator(cr, op);
        cairo_paint(cr);
      }
      // If both bits are set, ILD_BLEND50 wins. ILD_MASK drawing never gets here.
      if (style & (ILD_BLEND25 | ILD_BLEND50)) {
        // Selected or focused: the highlight colour laid over the visible pixels.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        cairo_set_source_rgba(cr, GetRValue(highlight) / 255.0, GetGValue(highlight) / 255.0,
                              GetBValue(highlight) / 255.0, (style & ILD_BLEND50) ? 0.5 : 0.25);
        cairo_mask_surface(cr, image, at.x, at.y);
      }
    }
  }
  context->Drawn();
  return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
  ImageList* list = list_of(handle);
  if (list == nullptr || info == nullptr || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  rebuild_strips(*list);
  if (!list->strip) return FALSE;
  // The bitmaps still belong to the list: the handles are dropped when the strips are rebuilt
  // after a change or the list is destroyed.
  info->hbmImage = static_cast<HBITMAP>(list->strip->handle());
  info->hbmMask = list->masked() ? static_cast<HBITMAP>(list->mask_strip->handle()) : nullptr;
  info->Unused1 = 0;
  info->Unused2 = 0;
  // The image's place within the strip: index 2 with cx and cy 16 gives {32, 0, 48, 16}.
  info->rcImage = RECT{index * list->cx, 0, (index + 1) * list->cx, list->cy};
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF colour) {
  ImageList* list = list_of(handle);
  if (list == nullptr) return CLR_NONE;
  const COLORREF previous = list->back_colour;
  // CLR_NONE is kept whole, because masking off its top byte would turn it into white.
  list->back_colour = colour == CLR_NONE ? CLR_NONE : (colour & 0x00FFFFFFu);
  return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
  ImageList* list = list_of(handle);
  return list ? list->back_colour : CLR_NONE;
}

}  // extern "C"
