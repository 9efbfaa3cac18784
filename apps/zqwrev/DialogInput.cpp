/*
 * Prepares the scripted input of a dialog. PrepareDialogInput joins an optional capture step and
 * the text of the ZQW_SCRIPT file into one script and installs it with ZqwSetInputScript;
 * ScriptQuoted makes the picture's path safe to embed as one word.
 */
#include "DialogInput.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "win/input.h"

namespace zqwcli {

std::string ScriptQuoted(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      // High nibble first, always two digits: a line feed (0x0A) becomes \x0a.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool PrepareDialogInput(const std::string& png, std::string& error) {
  const char* path = std::getenv("ZQW_SCRIPT");
  // An empty ZQW_SCRIPT counts as not set.
  const bool has_script = path != nullptr && *path != '\0';
  if (!has_script && png.empty()) return true;
  std::string script;
  // The capture goes first, so the picture is taken before the host's steps can change or close
  // the dialog.
  if (!png.empty()) script = "capture " + ScriptQuoted(png) + "\n";
  if (has_script) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = std::string("cannot read the script ") + path;
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script += text.str();
  }
  char parse_error[512] = "";
  if (!ZqwSetInputScript(script.c_str(), parse_error, sizeof parse_error)) {
    error = std::string(has_script ? path : "the capture step") + ": " + parse_error;
    return false;
  }
  return true;
}

}  // namespace zqwcli
