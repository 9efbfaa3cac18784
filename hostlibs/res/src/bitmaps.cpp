// The host's bitmap resources: PNG images (drawn by bitmaps/draw_bitmaps.cpp, embedded at
// build time), found by LoadBitmapA through the resource chain.
//
//   1089-1093  16-pixel state icons for painting fields: checked, checked twice, needs review,
//              suspect, error (white background)
//   1095-1099  32-pixel state icons for the note dialog and the report: checked twice, needs
//              review, suspect, error, checked (white background, which the note dialog keys out)
//   2000       32-pixel note icon: a tag in the normal state that carries a note
//   2001       the review list's strip of 16 x 16 images, white as mask colour: 0 no state,
//              1 needs review and suspect, 2 error, 3 checked, 4 checked twice, 5 suspect,
//              6 information, 7 flag, 8 clock, 9 person, 10 printer, 11 remove, 12 go to, 13 note
//   660, 689, 701, 772, 990   24-pixel button images, cyan as key colour: print, accept,
//              cancel, remove, go to
//   485        the list control's two 16 x 16 check boxes (unchecked, checked), magenta as key
#include <vector>

#include "EmbeddedBitmaps.h"
#include "ResourceTables.h"

namespace zqwres {

std::span<const ZQW_RESOURCE_ENTRY> bitmap_table() {
  static const std::vector<ZQW_RESOURCE_ENTRY> table = [] {
    std::vector<ZQW_RESOURCE_ENTRY> entries;
    for (const EmbeddedBitmap& bitmap : embedded_bitmaps())
      entries.push_back({RT_BITMAP, bitmap.id, bitmap.data, static_cast<DWORD>(bitmap.size)});
    return entries;
  }();
  return table;
}

}  // namespace zqwres
