// zqwrev counts: the tag counts of a client through the host entry point; zqwrev page: the
// most pressing state of one form page.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "Options.h"
#include "ReviewSession.h"

namespace zqwcli {
namespace {

// The options live in a shared_ptr that the returned action captures by value, because the parser
// fills them and the action reads them after this function has returned.
CommandAction define_counts(CLI::App& command) {
  struct Options {
    ClientOptions client;
    bool json = false;
  };
  auto options = std::make_shared<Options>();
  // No plan option is offered: the count reports on plan 0 and on the other plans through its last
  // two flags.
  options->client.AddTo(command, /*with_plan=*/false);
  command.add_flag("--json", options->json, "print the figures as JSON");
  return [options](Host& host) {
    std::string user = host.UserCode();
    // The entry point answers zeros for a document it cannot read; the host says so instead.
    ClientOptions own_plan = options->client;
    // The probe session needs a plan, so it gets the same plan 0 that is passed to the entry point
    // below.
    own_plan.plan = "0";
    // The probe is scoped to this if statement, so it is gone before the entry point runs.
    if (ReviewSession probe(own_plan, user); !probe.load_error().empty()) return Fail(probe.load_error());
    // Take this mark after the probe and right before the call, so that StoreFailureSince looks
    // only at lines logged by the count itself.
    const unsigned long logged_before = ErrorLinesLogged();
    int needs_review = 0, suspect = 0, error = 0, checked = 0, checked_twice = 0, with_note = 0;
    bool own_plan_has_tags = false, any_plan_has_tags = false;
    ReviewTags_CountForInfo(static_cast<int>(options->client.client), static_cast<int>(options->client.family),
                            options->client.selector, 0, Host::UserCodeArgument(user), &needs_review, &suspect, &error,
                            &checked, &checked_twice, &with_note, &own_plan_has_tags, &any_plan_has_tags);
    // This test must come before either output form, since a failed read leaves figures that look
    // like a client without tags.
    if (const std::string failed = StoreFailureSince(logged_before); !failed.empty())
      return Fail("cannot read the review document of client " + std::to_string(options->client.client) + ": " +
                  failed);
    if (options->json) {
      // The library's default object sorts its keys, so the output starts with any_plan_has_tags,
      // whatever the order here.
      nlohmann::json out = {{"needs_review", needs_review},
                            {"suspect", suspect},
                            {"error", error},
                            {"checked", checked},
                            {"checked_twice", checked_twice},
                            {"with_note", with_note},
                            {"own_plan_has_tags", own_plan_has_tags},
                            {"any_plan_has_tags", any_plan_has_tags}};
      std::puts(out.dump(2).c_str());
      return 0;
    }
    std::printf(
        "needs review:      %d\nsuspect:           %d\nerror:             %d\nchecked:           %d\n"
        "checked twice:     %d\nwith a note:       %d\nplan 0 has tags:   %s\nany plan has tags: %s\n",
        needs_review, suspect, error, checked, checked_twice, with_note, own_plan_has_tags ? "yes" : "no",
        any_plan_has_tags ? "yes" : "no");
    return 0;
  };
}

// Unlike counts, this command keeps the plan option and asks an open session directly, so a load
// error is reported before the state is asked for.
CommandAction define_page(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string form;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  AddTextOption(command, "--form", options->form, "the page's form name (matches stored names that begin with it)")
      ->required();
  return [options](Host& host) {
    ReviewSession session(options->client, host.UserCode());
    if (!session.load_error().empty()) return Fail(session.load_error());
    bool has_note = false;
    // GetPageState takes a writable, NUL-terminated char array, so the name is copied: "F10"
    // becomes four chars with its terminator.
    std::vector<char> form(options->form.begin(), options->form.end());
    form.push_back('\0');
    const int state = session.context().GetPageState(form.data(), &has_note);
    std::printf("page state: %s (%s)\nnotes: %s\n", ReviewStateWord(state), ReviewStateDescription(state),
                has_note ? "yes" : "no");
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(counts, "Count a client's review tags by state", define_counts);
ZQW_COMMAND(page, "Show the most pressing review state of a form page", define_page);
}  // namespace zqwcli
