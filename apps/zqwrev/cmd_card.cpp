// zqwrev card: the drawing test card, to a PNG file (what the screen shows) and/or a PDF file
// (what the printer prints), drawn with the platform's drawing layer only.
#include <cstdio>
#include <string>

#include <windows.h>

#include "Command.h"
#include "card/DialogSample.h"
#include "card/ListSample.h"
#include "card/TestCard.h"

namespace zqwcli {
namespace {

// Windows-1252 to UTF-8, for what the dialog's controls hold.
std::string utf8_of(const std::string& text) {
  // 0x80-0x9F; the five unassigned bytes become U+FFFD.
  static constexpr char16_t kHigh[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                         0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') continue;  // the edit's line breaks are CR LF
    const char32_t u = byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

struct CardOptions {
  std::string png;
  std::string pdf;
  bool dialog = false;  // --png captures the dialog sample instead of the card
  bool list = false;    // --png captures the list sample instead of the card
};

CommandAction define_card(CLI::App& command) {
  auto options = std::make_shared<CardOptions>();
  command.add_option("--png", options->png, "write the card to this PNG file");
  command.add_option("--pdf", options->pdf, "print the card to this PDF file");
  command.add_flag("--dialog", options->dialog,
                   "open the dialog sample (played by its own script when headless) and capture it to the --png file");
  command.add_flag("--list", options->list,
                   "play the list sample (the HTML list control in the review list dialog) and capture it to the "
                   "--png file");
  return [options](Host&) {
    if (options->dialog && options->list) return Fail("card: give --dialog or --list, not both");
    if (options->list) {
      if (options->png.empty()) return Fail("card --list: give --png FILE");
      std::string error;
      if (!RunListSample(options->png, error)) return Fail("card --list: " + error);
      return 0;
    }
    if (options->dialog) {
      if (options->png.empty()) return Fail("card --dialog: give --png FILE");
      std::string error;
      DialogSampleResult result;
      if (!RunDialogSample(options->png, result, error)) return Fail("card --dialog: " + error);
      std::printf("closed with: %s\nentry: %s\nnote: %s\n", result.closed_with == IDOK ? "Go to" : "Close",
                  utf8_of(result.entry).c_str(), utf8_of(result.note).c_str());
      return 0;
    }
    if (options->png.empty() && options->pdf.empty()) return Fail("card: give --png FILE and/or --pdf FILE");
    std::string error;
    if (!options->png.empty() && !WriteTestCardPng(options->png, error)) return Fail("card: " + error);
    if (!options->pdf.empty() && !PrintTestCard(options->pdf, error)) return Fail("card: " + error);
    return 0;
  };
}

}  // namespace
ZQW_COMMAND_AS(card, "Draw the drawing test card to PNG and/or PDF", define_card, UserAccess::None);
}  // namespace zqwcli
