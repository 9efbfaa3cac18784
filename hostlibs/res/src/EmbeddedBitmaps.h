// The host's bitmaps as embedded PNG data (generated at build time from hostlibs/res/bitmaps).
#pragma once

#include <cstddef>
#include <span>

namespace zqwres {

struct EmbeddedBitmap {
  unsigned id;
  const unsigned char* data;
  std::size_t size;
};

std::span<const EmbeddedBitmap> embedded_bitmaps();

}  // namespace zqwres
