// zqwrev card: the drawing test card, to a PNG file (what the screen shows) and/or a PDF file
// (what the printer prints), drawn with the platform's drawing layer only.
#include <string>

#include "Command.h"
#include "card/DialogSample.h"
#include "card/ListSample.h"
#include "card/TestCard.h"

namespace zqwcli {
namespace {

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
  command.add_flag("--dialog", options->dialog, "play the dialog sample and capture it to the --png file");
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
      if (!RunDialogSample(options->png, error)) return Fail("card --dialog: " + error);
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
