/*
 * Turns a screen dump into 0xRRGGBB pixels and checks one rectangle of it against an expected
 * picture. ReadXwd accepts a single pixel layout and rejects others with a reason, so
 * CompareInside can compare values directly, without converting colours.
 */
#include "ScreenGrab.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Built byte by byte, so the result does not depend on the byte order of the machine running the
// test.
std::uint32_t big_endian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<Pixels> ReadXwd(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The header: 25 big-endian 32-bit fields, then the window name, then the colour map.
  if (bytes.size() < 100) {
    why = path + " is no XWD file";
    return std::nullopt;
  }
  std::array<std::uint32_t, 25> h{};
  for (size_t i = 0; i < h.size(); ++i) h[i] = big_endian(bytes.data() + i * 4);
  const std::uint32_t header_size = h[0], version = h[1], format = h[2], width = h[4], height = h[5];
  const std::uint32_t byte_order = h[7], bits_per_pixel = h[11], bytes_per_line = h[12];
  const std::uint32_t red = h[14], green = h[15], blue = h[16], colours = h[19];
  if (version != 7 || format != 2 /* ZPixmap */ || bits_per_pixel != 32 || red != 0xFF0000 || green != 0xFF00 ||
      blue != 0xFF) {
    why = path + ": not a 24-bit TrueColor dump in 32-bit pixels";
    return std::nullopt;
  }
  // The stated header size includes the window name; the colour map follows with 12 bytes an
  // entry. A header of 120 bytes and 256 colours put the first pixel at 120 + 3072 = 3192.
  const size_t start = header_size + static_cast<size_t>(colours) * 12;
  // Rows may be padded beyond width * 4 bytes, so size and offsets go by bytes_per_line.
  if (bytes_per_line < width * 4 || bytes.size() < start + static_cast<size_t>(bytes_per_line) * height) {
    why = path + " is cut short";
    return std::nullopt;
  }
  Pixels p;
  p.width = static_cast<int>(width);
  p.height = static_cast<int>(height);
  p.rgb.resize(static_cast<size_t>(width) * height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* q = bytes.data() + start + static_cast<size_t>(y) * bytes_per_line + x * 4;
      // The header's byte order field governs the pixels only. With 0, least significant byte
      // first, the bytes 33 22 11 00 give 0x112233.
      const std::uint32_t v = byte_order == 0 ? (std::uint32_t{q[3]} << 24) | (std::uint32_t{q[2]} << 16) |
                                                    (std::uint32_t{q[1]} << 8) | q[0]
                                              : big_endian(q);
      // The top byte carries no colour at this depth; left in, it could make equal colours compare
      // as different.
      p.rgb[static_cast<size_t>(y) * width + x] = v & 0xFFFFFF;
    }
  return p;
}

std::string CompareInside(const Pixels& screen, int left, int top, const Pixels& expected) {
  // Checked before any pixel is read, as the loops index the screen at left + x and top + y. On a
  // 1024 wide screen a 300 wide picture fits at left 724, not at 725.
  if (left < 0 || top < 0 || left + expected.width > screen.width || top + expected.height > screen.height)
    return "the window is not wholly on the screen";
  long differing = 0;
  std::string first;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const std::uint32_t want = expected.at(x, y), got = screen.at(left + x, top + y);
      if (want == got) continue;
      // Only the first difference in row order is described; later ones are just counted.
      if (differing++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "first at %d,%d: screen %06X, capture %06X", x, y, got, want);
        first = text;
      }
    }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ, " + first;
}
