// What a window image is inside the drawing half: a Cairo image surface (RGB24) of the
// window's size.
#pragma once

#include "draw/WindowImages.h"
#include "gdi/CairoHandles.h"

namespace zqw::draw {

struct WindowImage {
  gdi::SurfacePtr surface;
};

}  // namespace zqw::draw
