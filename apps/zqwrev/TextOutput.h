// Everything the command line prints is UTF-8; the texts of the module and the store are
// Windows-1252. Texts printed for a terminal also show their control characters as `\xNN`
// instead of sending them: a note may hold whatever another user stored, and an escape
// sequence in it must not clear the screen, retitle the window or move the cursor of the
// person reading it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zqwcli {

// The UTF-8 form of a Windows-1252 text, as it is (for files and pipes).
std::string Utf8(std::string_view cp1252);

enum class LineBreaks { Shown, Kept };

// The UTF-8 form of a Windows-1252 text for `stream`. When the stream is a terminal, every
// control character (C0, DEL, and the C1 controls of the five bytes Windows-1252 leaves
// undefined) appears as `\xNN` of its byte; LineBreaks::Kept leaves line feed and tab as they
// are, for texts shown over several lines. Elsewhere the text is only converted.
std::string ForStream(std::string_view cp1252, std::FILE* stream, LineBreaks breaks = LineBreaks::Shown);
// The same, for standard output.
std::string Shown(std::string_view cp1252, LineBreaks breaks = LineBreaks::Shown);
// Shown's text added to the end of `out`, for output built whole and written at once.
void AppendShown(std::string& out, std::string_view cp1252, LineBreaks breaks = LineBreaks::Shown);
// The terminal form whatever the stream: control characters as `\xNN`.
std::string WithVisibleControls(std::string_view cp1252, LineBreaks breaks);
void AppendWithVisibleControls(std::string& out, std::string_view cp1252, LineBreaks breaks);

// Writes the text to standard output as it is (a command's output built in one buffer).
void WriteToStdout(std::string_view text);

bool IsTerminal(std::FILE* stream);

// A file name as given to the command (bytes of the file system, UTF-8 here) for standard
// output: read as MessageText does, and on a terminal with its control characters as `\xNN`.
std::string ShownPath(std::string_view path);

// A message of the host libraries, which may quote both a path (bytes of the file system, UTF-8
// here) and a Windows-1252 text: valid UTF-8 stays as it is, anything else is read as
// Windows-1252.
std::string MessageText(std::string_view message);

// A JSON text as a JSON library dumps it (UTF-8, with C0 controls already escaped) with DEL
// and the C1 controls escaped as \u00NN too, so no control character leaves unescaped.
std::string WithJsonControlsEscaped(std::string json);

// A Windows-1252 text as a JSON string, quotes included, added to the end of `out`: UTF-8, with
// the quote, the backslash and every control character escaped, as the JSON library's dump
// (short escapes where JSON has them, \u00nn otherwise) followed by WithJsonControlsEscaped.
void AppendJsonString(std::string& out, std::string_view cp1252);

}  // namespace zqwcli
