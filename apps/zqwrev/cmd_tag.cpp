// zqwrev tag: set the review state and note of one field; zqwrev show: read them back.
#include <string>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "Options.h"
#include "ReviewSession.h"
#include "TextOutput.h"

namespace zqwcli {
namespace {

// Checks the state word and the form before a session is opened, so a mistyped argument ends with
// code 2 without the document being loaded. The change itself is handed to ApplyAndStore as a
// callback, and the confirmation is printed only once the store has succeeded.
CommandAction define_tag(CLI::App& command) {
  struct Options {
    ClientOptions client;
    FieldAddressOptions field;
    std::string state;
    std::string note;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  options->field.AddTo(command);
  command
      .add_option("--state", options->state,
                  "needs-review, suspect, error, checked, checked-twice or normal (or NeedsRev... / 0-5)")
      ->required();
  AddTextOption(command, "--note", options->note, "the note (empty: none)");
  return [options](Host& host) {
    const auto state = ParseReviewState(options->state);
    if (!state) return Fail("unknown review state '" + options->state + "'", 2);
    if (const std::string problem = options->field.FormProblem(); !problem.empty()) return Fail(problem, 2);
    ReviewSession session(options->client, host.UserCode());
    if (!session.load_error().empty()) return Fail(session.load_error());
    // A reference into the shared Options, which the action's own copy of the shared_ptr keeps
    // alive through the callback.
    const FieldAddressOptions& f = options->field;
    const std::string note = options->note;
    // The callback may be run again on a freshly read document when another user wrote in between.
    // It should therefore do no more than set this one field from values that stay the same on
    // each run. The state was checked above, so dereferencing it is valid.
    const StoreOutcome stored = session.ApplyAndStore([&f, &note, state](cTaxRev& context) {
      context.SetFieldState(f.form.c_str(), f.table, f.table_instance, f.section, f.field, f.line,
                            static_cast<eFieldReviewState>(*state), CString(note.c_str()));
    });
    if (!stored.stored) return Fail(stored.error);
    std::string out;
    AppendShown(out, f.form);
    out += ' ';
    out += options->client.plan;
    out += " field ";
    out += std::to_string(f.field);
    out += ": ";
    out += ReviewStateDescription(*state);
    out += '\n';
    WriteToStdout(out);
    return 0;
  };
}

// Reads one field through GetFieldState on the session's context and prints it; it makes no
// ApplyAndStore call, so nothing is written back.
CommandAction define_show(CLI::App& command) {
  struct Options {
    ClientOptions client;
    FieldAddressOptions field;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  options->field.AddTo(command);
  return [options](Host& host) {
    ReviewSession session(options->client, host.UserCode());
    if (!session.load_error().empty()) return Fail(session.load_error());
    const FieldAddressOptions& f = options->field;
    // Everything starts at zero or empty, so an output that GetFieldState leaves alone prints as
    // state 0 or as an empty text rather than as stray memory.
    eFieldReviewState state = static_cast<eFieldReviewState>(0);
    CString note;
    char user[100] = {};
    char date[100] = {};
    session.context().GetFieldState(f.form.c_str(), f.table, f.table_instance, f.section, f.field, f.line, &state,
                                    &note, user, date);
    std::string out = "state: ";
    out += ReviewStateWord(state);
    out += " (";
    out += ReviewStateDescription(state);
    out += ")\nuser: ";
    AppendShown(out, user);
    out += "\ndate: ";
    AppendShown(out, date);
    out += "\nnote: ";
    // Line breaks are kept for the note alone, so a note of two lines prints as two lines; user
    // and date go through the default form.
    AppendShown(out, note.GetString(), LineBreaks::Kept);
    out += '\n';
    WriteToStdout(out);
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(tag, "Set the review state and note of a field", define_tag);
ZQW_COMMAND(show, "Show the review tag of a field", define_show);
}  // namespace zqwcli
