// Shortening a text to a width with "...": at its end (DrawText's end and word ellipsis) or
// in the middle of a path (PathCompactPathA, DrawText's path ellipsis).
#pragma once

#include <string>
#include <string_view>

#include "gdi/TextFace.h"

namespace zqw::gdi {

// The longest beginning of `text` followed by "..." that fits `width`; `text` itself when it
// fits. When not even "..." fits, "..." (wider than `width`).
std::string EndEllipsis(const TextFace& face, std::string_view text, int width);

struct CompactedPath {
  std::string text;
  bool fits = true;  // false: even "...\name" is wider than the width (text holds it anyway)
};
// The path with as much of its directory part kept as fits before "..." and the last
// component (with its backslash); the path itself when it fits. A path without a backslash is
// shortened at its end, as EndEllipsis does.
CompactedPath CompactPath(const TextFace& face, std::string_view path, int width);

}  // namespace zqw::gdi
