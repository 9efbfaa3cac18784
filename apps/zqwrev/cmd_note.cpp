// zqwrev note: the host's note window. It opens the module's note dialog on one field's tag
// (state, note, who changed it last and when) and, when the dialog ends with 1 (OK or remove
// note), stores the state and note it gives back; after Cancel it stores nothing.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ClientOptions.h"
#include "Command.h"
#include "DialogInput.h"
#include "Host.h"
#include "ReviewSession.h"
#include "TextOutput.h"
#include "zqwres/DialogIds.h"

namespace zqwcli {
namespace {

struct NoteOptions {
  ClientOptions client;
  FieldAddressOptions field;
  std::string png;
};

// The tag of one field, as GetFieldState gives it.
struct FieldTag {
  eFieldReviewState state = Norm;
  CString note;
  char user[100] = {};
  char date[100] = {};
};

FieldTag ReadFieldTag(cTaxRev& context, const FieldAddressOptions& f) {
  FieldTag tag;
  context.GetFieldState(f.form.c_str(), f.table, f.table_instance, f.section, f.field, f.line, &tag.state, &tag.note,
                        tag.user, tag.date);
  return tag;
}

// The display name of `user_code` in the data folder's security file; empty when the file or
// the user is missing.
std::string DisplayNameOf(const std::string& data_folder, const char* user_code) {
  cSecFile security;
  char name[200] = {};
  if (*user_code != '\0' && security.Init(data_folder.c_str(), 0, 0) && security.ReadFileHead())
    security.GetUserNameFromIndex(user_code, name);
  return name;
}

CommandAction define_note(CLI::App& command) {
  auto options = std::make_shared<NoteOptions>();
  options->client.AddTo(command);
  options->field.AddTo(command);
  command.add_option("--png", options->png, "capture the note window to this PNG file once it is shown");
  return [options](Host& host) {
    const FieldAddressOptions& f = options->field;
    if (const std::string problem = f.FormProblem(); !problem.empty()) return Fail(problem, 2);
    ReviewSession session(options->client, host.UserCode());
    if (!session.load_error().empty()) return Fail(session.load_error());
    const FieldTag tag = ReadFieldTag(session.context(), f);
    const std::string name = DisplayNameOf(host.DataFolder(), tag.user);

    std::string error;
    if (!PrepareDialogInput(options->png, error)) return Fail("note: " + error, 2);
    if (!options->png.empty()) {
      std::error_code ignored;
      std::filesystem::remove(options->png, ignored);
    }
    cReviewNote dialog(ZQWRES_DIALOG_REVIEW_NOTE);
    dialog.SetData(tag.state, tag.note, tag.user, name.c_str(), tag.date);
    const INT_PTR result = dialog.DoModal();
    if (result == -1) return Fail("the note window could not be made");
    if (!options->png.empty() && !std::filesystem::exists(options->png))
      return Fail("cannot write " + MessageText(options->png) + "; nothing was stored");
    if (result != IDOK) {
      std::puts("nothing stored: the note window was closed without OK");
      return 0;
    }

    // What the person chose in the window is one change of one field: when another user wrote
    // the document meanwhile, it is made again on their document rather than over it.
    const eFieldReviewState state = *dialog.GetState();
    const CString note = *dialog.GetNote();
    const StoreOutcome stored = session.ApplyAndStore([&f, state, &note](cTaxRev& context) {
      context.SetFieldState(f.form.c_str(), f.table, f.table_instance, f.section, f.field, f.line, state, note);
    });
    if (!stored.stored) return Fail(stored.error);
    std::printf("stored %s %s field %d: %s\n", Shown(f.form).c_str(), options->client.plan.c_str(), f.field,
                ReviewStateDescription(state));
    std::printf("note: %s\n", note.IsEmpty() ? "(none)" : Shown(note.GetString(), LineBreaks::Kept).c_str());
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(note, "Open the note window of a field and store what it gives back", define_note);
}  // namespace zqwcli
