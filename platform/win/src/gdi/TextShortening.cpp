/*
 * Shortens text by adding up cached character advances until the next character would no longer
 * leave room for what must follow it. EndEllipsis reserves room for the dots, CompactPath for the
 * dots and the last component.
 */
#include "gdi/TextShortening.h"

namespace zqw::gdi {
namespace {
constexpr std::string_view kEllipsis = "...";
}

std::string EndEllipsis(const TextFace& face, std::string_view text, int width) {
  if (face.width(text) <= width) return std::string(text);
  const long long ellipsis = face.width_units(kEllipsis);
  // Grow the kept beginning while it fits; widths only grow with length, so one pass finds it.
  long long kept_units = 0;
  size_t kept = 0;
  while (kept < text.size()) {
    const long long next = kept_units + face.advance_units(static_cast<unsigned char>(text[kept]));
    // The sum is rounded once, as TextFace::width does. Two advances of 1434 units round to 1
    // pixel each, but together to 3.
    if (RoundUnits(next + ellipsis) > width) break;
    kept_units = next;
    ++kept;
  }
  // The ellipsis follows the last kept character directly, not a blank.
  while (kept > 0 && (text[kept - 1] == ' ' || text[kept - 1] == '\t')) --kept;
  std::string result(text.substr(0, kept));
  result += kEllipsis;
  return result;
}

CompactedPath CompactPath(const TextFace& face, std::string_view path, int width) {
  if (face.width(path) <= width) return {std::string(path), true};
  const size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) {
    std::string shortened = EndEllipsis(face, path, width);
    // Measured again because even the bare dots may be wider than `width`.
    return {shortened, face.width(shortened) <= width};
  }
  const std::string_view directory = path.substr(0, slash);
  const std::string_view name = path.substr(slash);  // with its backslash
  const long long tail = face.width_units(kEllipsis) + face.width_units(name);
  long long kept_units = 0;
  size_t kept = 0;
  while (kept < directory.size()) {
    const long long next = kept_units + face.advance_units(static_cast<unsigned char>(directory[kept]));
    if (RoundUnits(next + tail) > width) break;
    kept_units = next;
    ++kept;
  }
  std::string result(directory.substr(0, kept));
  result += kEllipsis;
  result += name;
  // This is false only when nothing was kept and the tail alone is too wide, since the loop
  // accepts only characters that fit together with it.
  return {result, RoundUnits(kept_units + tail) <= width};
}

}  // namespace zqw::gdi
