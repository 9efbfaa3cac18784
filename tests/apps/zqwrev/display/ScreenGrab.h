// Pixels to compare: a grab of the X screen (xwd's dump of the root window) and the window
// system's own capture (a PNG file, PngPixels.h), as 0xRRGGBB values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PngPixels.h"

// An XWD file of a 24-bit TrueColor screen in 32-bit pixels (what xwd writes for Xvfb's
// screen); nullopt, with the reason, for anything else.
std::optional<Pixels> ReadXwd(const std::string& path, std::string& why);

// How `expected` differs from the part of `screen` whose top-left corner is (left, top):
// empty when every pixel agrees, else the count and the first that differs.
std::string CompareInside(const Pixels& screen, int left, int top, const Pixels& expected);
