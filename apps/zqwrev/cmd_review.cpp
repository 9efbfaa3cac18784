// zqwrev review: the host's review window. The review list of a client's plan opens with its
// go-to action on; the host then goes to the chosen field, removes every tag after its
// question, or does nothing when the list was closed.
#include <cstdio>
#include <filesystem>

#include "ClientOptions.h"
#include "Command.h"
#include "DialogInput.h"
#include "Host.h"
#include "Options.h"
#include "ReviewListTexts.h"
#include "ReviewSession.h"
#include "TagRemoval.h"
#include "TextOutput.h"
#include "zqwres/DialogIds.h"
#include "zqwrev.h"

namespace zqwcli {
namespace {

// Opens the session, runs the review list as a modal dialog over the session's context, and turns
// the dialog's result into the command's outcome. Choosing a row only prints where to go; removing
// all tags is left to RemoveTagsAfterQuestion once the list has closed.
CommandAction define_review(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string heading;
    std::string png;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  AddTextOption(command, "--heading", options->heading, "the list's heading (default: one naming the client)");
  command.add_option("--png", options->png, "capture the dialog to this PNG file once it is shown");
  return [options](Host& host) {
    ReviewSession session(options->client, host.UserCode());
    if (!session.load_error().empty()) return Fail(session.load_error());
    if (!options->png.empty()) {
      std::string error;
      std::error_code ignored;
      // An old capture is deleted so that the exists test after DoModal can only be met by a file
      // made during this run. The error is ignored because having no old file is the normal case.
      std::filesystem::remove(options->png, ignored);
      if (!PrepareDialogInput(options->png, error)) return Fail("review: " + error);
    }

    ReviewListTexts texts = MakeReviewListTexts(options->client, options->heading);
    cReviewList list(ZQWRES_DIALOG_REVIEW_LIST);
    // The list is given pointers to the context and the texts, so session and texts must stay
    // alive while it runs; both are declared before it and so are destroyed after it.
    list.SetData(&session.context(), &texts.heading, &texts.title);
    const INT_PTR result = list.DoModal();
    if (!options->png.empty() && !std::filesystem::exists(options->png))
      return Fail("review: the dialog was not captured to " + MessageText(options->png));

    switch (result) {
      case IDOK:
        // OK can come back without a selection; an empty form name is the sign of that, and the
        // other getters are then not read.
        if (list.GetCurrentForm()[0] == '\0') {
          std::printf("no row was chosen\n");
        } else {
          std::printf("go to form %s, table %d, table instance %d, section type %d, field %d, line %d\n",
                      Shown(list.GetCurrentForm()).c_str(), list.GetCurrentTable(), list.GetCurrentTableInst(),
                      list.GetCurrentSectionType(), list.GetCurrentField(), list.GetCurrentLine());
        }
        return 0;
      // The removal gets the client options rather than this session, and its return value becomes
      // the command's exit code.
      case kReviewListRemoveAll: return RemoveTagsAfterQuestion(host, options->client, "");
      case IDCANCEL: return 0;
      // This takes in the -1 that DoModal returns when the dialog cannot be created.
      default: return Fail("the review list could not be shown");
    }
  };
}

}  // namespace
ZQW_COMMAND(review, "Open a client's review list, go to a tag or remove them all", define_review);
}  // namespace zqwcli
