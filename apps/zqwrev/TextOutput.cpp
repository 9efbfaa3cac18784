#include "TextOutput.h"

#include <unistd.h>

#include <algorithm>

#include "zqwtext/Cp1252.h"

namespace zqwcli {

std::string Utf8(std::string_view cp1252) { return zqw::text::Cp1252ToUtf8(cp1252); }

std::string MessageText(std::string_view message) {
  for (std::size_t at = 0; at < message.size();) {
    char32_t character = 0;
    const std::size_t length = zqw::text::DecodeUtf8(message, at, character);
    if (length == 0) return Utf8(message);
    at += length;
  }
  return std::string(message);
}

bool IsTerminal(std::FILE* stream) { return stream != nullptr && ::isatty(::fileno(stream)) == 1; }

std::string WithVisibleControls(std::string_view cp1252, LineBreaks breaks) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (const char ch : cp1252) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool kept = breaks == LineBreaks::Kept && (byte == '\n' || byte == '\t');
    if (zqw::text::IsCp1252Control(byte) && !kept) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else if (byte < 0x80) {
      out += ch;
    } else {
      zqw::text::AppendUtf8(out, zqw::text::Cp1252ToUnicode(byte));
    }
  }
  return out;
}

std::string ShownPath(std::string_view path) {
  const std::string utf8 = MessageText(path);
  if (!IsTerminal(stdout)) return utf8;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t character = 0;
    const std::size_t length = std::max<std::size_t>(1, zqw::text::DecodeUtf8(utf8, at, character));
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    if (control) {
      out += "\\x";
      out += kHex[(character >> 4) & 0xF];
      out += kHex[character & 0xF];
    } else {
      out.append(utf8, at, length);
    }
    at += length;
  }
  return out;
}

std::string ForStream(std::string_view cp1252, std::FILE* stream, LineBreaks breaks) {
  return IsTerminal(stream) ? WithVisibleControls(cp1252, breaks) : Utf8(cp1252);
}

std::string Shown(std::string_view cp1252, LineBreaks breaks) { return ForStream(cp1252, stdout, breaks); }

std::string WithJsonControlsEscaped(std::string json) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    unsigned control = 0x100;  // none
    if (byte == 0x7F) {
      control = 0x7F;
    } else if (byte == 0xC2 && i + 1 < json.size()) {
      const auto next = static_cast<unsigned char>(json[i + 1]);
      if (next >= 0x80 && next < 0xA0) control = next, ++i;  // U+0080..U+009F
    }
    if (control == 0x100) {
      out += json[i];
      continue;
    }
    out += "\\u00";
    out += kHex[control >> 4];
    out += kHex[control & 0xF];
  }
  return out;
}

}  // namespace zqwcli
