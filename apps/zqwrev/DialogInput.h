// The input a command's dialog plays: the host's script (--script, ZQW_SCRIPT) and, when the
// person asks for a picture, a capture of the dialog as soon as it is shown.
#pragma once

#include <string>
#include <string_view>

namespace zqwcli {

// `bytes` as a quoted text of the input script that gives back exactly those bytes: quotes and
// backslashes escaped, and every control byte as \xHH, so a file name with a line break in it
// stays one word of one step and cannot add steps of its own.
std::string ScriptQuoted(std::string_view bytes);

// Gives the dialog its input: a step capturing it to `png` (when not empty) before the host's
// script. Without either, the window system's own input stays. False with `error` set when
// the script cannot be read or does not parse.
bool PrepareDialogInput(const std::string& png, std::string& error);

}  // namespace zqwcli
