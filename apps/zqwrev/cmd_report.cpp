// zqwrev report: a client's review list printed to a PDF file, as the list's print button
// prints it, without the list appearing on screen. The list is made as a hidden dialog, so its
// rows are built exactly as they are when it opens; the list gives the report its own headers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "Options.h"
#include "ReviewListTexts.h"
#include "ReviewSession.h"
#include "TextOutput.h"
#include "zqwres/DialogIds.h"
#include "zqwrev.h"

namespace zqwcli {
namespace {

CommandAction define_report(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string heading;
    std::string pdf;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  AddTextOption(command, "--heading", options->heading, "the list's heading (default: one naming the client)");
  command.add_option("--pdf", options->pdf, "the PDF file to print to")->required();
  return [options](Host& host) {
    ReviewSession session(options->client, host.UserCode());
    if (!session.load_error().empty()) return Fail(session.load_error());
    const std::filesystem::path pdf = std::filesystem::absolute(options->pdf);
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);

    ReviewListTexts texts = MakeReviewListTexts(options->client, options->heading);
    cReviewList list(ZQWRES_DIALOG_REVIEW_LIST);
    list.SetData(&session.context(), &texts.heading, &texts.title);
    // Made hidden: the template has no visible style, and nothing shows it.
    if (!list.Create(ZQWRES_DIALOG_REVIEW_LIST)) return Fail("the review list could not be made");

    CString headers[4];
    list.GetPrintHeaders(headers);
    const int rows = list.GetRowCount();
    char* header_texts[4];
    for (int i = 0; i < 4; ++i) header_texts[i] = const_cast<char*>(headers[i].GetString());

    // The print dialog prints to the file and is confirmed at once.
    setenv("ZQW_PRINT_TO", pdf.string().c_str(), 1);
    ZqwSetInputScript("key enter\n", nullptr, 0);
    int pages = 0;
    {
      cPrintTags report(&list);
      report.SetHeaders(header_texts, 4);
      report.Run();
      pages = report.GetTotalPages();
    }
    ZqwClearInputScript();
    list.DestroyWindow();
    if (pages == 0 || !std::filesystem::exists(pdf))
      return Fail("the report could not be printed to " + MessageText(pdf.string()));
    std::printf("%s: %d page%s, %d review tag%s\n", ShownPath(pdf.string()).c_str(), pages, pages == 1 ? "" : "s", rows,
                rows == 1 ? "" : "s");
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(report, "Print a client's review list to a PDF file", define_report);
}  // namespace zqwcli
