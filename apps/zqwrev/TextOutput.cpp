/*
 * Turns Windows-1252 text into UTF-8 for terminals, redirected streams and JSON. On a terminal,
 * control bytes are written as visible \x escapes so that they do not act on it; a redirected
 * stream gets the plain conversion. Shown and AppendShown choose by standard output, ForStream by
 * the stream it is given, and the terminal branch of each ends in AppendWithVisibleControls. The
 * JSON functions escape controls whatever the destination.
 */
#include "TextOutput.h"

#include <unistd.h>

#include <algorithm>

#include "zqwtext/Cp1252.h"

namespace zqwcli {

std::string Utf8(std::string_view cp1252) { return zqw::text::Cp1252ToUtf8(cp1252); }

// Takes the message as UTF-8 if it decodes to its end; one malformed sequence makes the whole text
// be converted from Windows-1252. Bytes C3 A9 stay as they are, while a lone E9 at the end is
// converted to them.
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

namespace {

// Asked once: standard output stays what it was for the whole run, and a listing asks for
// every cell.
bool StdoutIsTerminal() {
  static const bool terminal = IsTerminal(stdout);
  return terminal;
}

bool PrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

}  // namespace

void AppendWithVisibleControls(std::string& out, std::string_view cp1252, LineBreaks breaks) {
  static constexpr char kHex[] = "0123456789abcdef";
  while (!cp1252.empty()) {
    std::size_t run = 0;
    while (run < cp1252.size() && PrintableAscii(static_cast<unsigned char>(cp1252[run]))) ++run;
    // Printable runs are copied whole, and only the byte that stopped the run is looked at singly.
    // A backslash counts as printable and is not doubled, so the result is for reading and cannot
    // be decoded back.
    out.append(cp1252.data(), run);
    cp1252.remove_prefix(run);
    if (cp1252.empty()) break;
    const auto byte = static_cast<unsigned char>(cp1252.front());
    const bool kept = breaks == LineBreaks::Kept && (byte == '\n' || byte == '\t');
    if (zqw::text::IsCp1252Control(byte) && !kept) {
      // Byte 0x1B becomes the four characters \x1b.
      const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escape, sizeof escape);
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      zqw::text::AppendCp1252AsUtf8(out, cp1252.substr(0, 1));
    }
    cp1252.remove_prefix(1);
  }
}

std::string WithVisibleControls(std::string_view cp1252, LineBreaks breaks) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 4);
  AppendWithVisibleControls(out, cp1252, breaks);
  return out;
}

std::string ShownPath(std::string_view path) {
  const std::string utf8 = MessageText(path);
  if (!StdoutIsTerminal()) return utf8;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t character = 0;
    // A length of at least 1 keeps the loop moving should a byte not decode.
    const std::size_t length = std::max<std::size_t>(1, zqw::text::DecodeUtf8(utf8, at, character));
    // C0, DEL and C1 all lie below 0x100, so two hex digits hold them: U+0085 shows as \x85. Line
    // feeds and tabs in a path are escaped too.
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
  // Standard output goes through Shown to use its remembered terminal test; another stream is
  // tested on each call.
  if (stream == stdout) return Shown(cp1252, breaks);
  return IsTerminal(stream) ? WithVisibleControls(cp1252, breaks) : Utf8(cp1252);
}

std::string Shown(std::string_view cp1252, LineBreaks breaks) {
  std::string out;
  AppendShown(out, cp1252, breaks);
  return out;
}

void AppendShown(std::string& out, std::string_view cp1252, LineBreaks breaks) {
  if (StdoutIsTerminal()) AppendWithVisibleControls(out, cp1252, breaks);
  else zqw::text::AppendCp1252AsUtf8(out, cp1252);
}

void WriteToStdout(std::string_view text) {
  // An empty view may carry a null pointer, which is kept from fwrite.
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
}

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

void AppendJsonString(std::string& out, std::string_view cp1252) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  while (!cp1252.empty()) {
    std::size_t run = 0;
    while (run < cp1252.size()) {
      const auto byte = static_cast<unsigned char>(cp1252[run]);
      if (byte == '"' || byte == '\\' || byte >= 0x7F || byte < 0x20) break;
      ++run;
    }
    out.append(cp1252.data(), run);
    cp1252.remove_prefix(run);
    if (cp1252.empty()) break;
    const auto byte = static_cast<unsigned char>(cp1252.front());
    const char* named = nullptr;
    switch (byte) {
      case '"': named = "\\\""; break;
      case '\\': named = "\\\\"; break;
      case '\b': named = "\\b"; break;
      case '\f': named = "\\f"; break;
      case '\n': named = "\\n"; break;
      case '\r': named = "\\r"; break;
      case '\t': named = "\\t"; break;
      default: break;
    }
    if (named != nullptr) {
      out += named;
    } else if (zqw::text::IsCp1252Control(byte)) {
      // C0, DEL and the C1 controls of the undefined bytes: each byte is its own character.
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escape, sizeof escape);
    } else {
      // Reached by bytes from 0x80 up that stand for a character: 0x80 goes out as E2 82 AC.
      zqw::text::AppendCp1252AsUtf8(out, cp1252.substr(0, 1));
    }
    cp1252.remove_prefix(1);
  }
  out += '"';
}

}  // namespace zqwcli
