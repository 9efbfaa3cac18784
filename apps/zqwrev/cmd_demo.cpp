// zqwrev demo: the main job on a fresh data folder. Two users review a sample client's return;
// the host then asks what the suite's client screen asks, the stored document is shown, and the
// review list, a note window and the printed report are written into the data folder.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "ClientOptions.h"
#include "Command.h"
#include "DemoOutputs.h"
#include "Host.h"
#include "ReviewSession.h"
#include "TextOutput.h"
#include "zqwutil/DataFolderInit.h"
#include "zqwutil/SecurityUsers.h"
#include "zqwutil/StoreSetting.h"

namespace zqwcli {
namespace {

// The tagging, the later session, the raw document read and the output files all use this number.
// The banner and the delete hint below spell out 1001, so change them together.
constexpr long kClient = 1001;

struct DemoTag {
  const char* user;
  const char* form;
  int table, table_instance, section, field, line;
  int state;
  // Never null: tag_as reads its first character, and an empty string means the tag has no note.
  const char* note;
};

// The listing's callback: each record lives only for the call, so it is printed there.
int PrintTag(TagInfo_t* record, TagInfo_t**, int*) {
  // The row array and count parameters are ignored, as each record is printed as it arrives.
  const TagInfo_t& r = *record;
  // A record's note pointer may be null, which prints as empty text.
  std::printf("%-4s field %3d line %d  %-9s %-4s %s  %s\n", Shown(r.form_name).c_str(), r.field_id, r.line,
              r.state_name, Shown(r.user_code).c_str(), r.date, Shown(r.note ? r.note->GetString() : "").c_str());
  return 0;
}

// A preparer marks what needs a second look; the reviewer answers.
const DemoTag kTags[] = {
    {"prep", "F10", 0, 0, 0, 120, 0, 1, "Interest income: check the T5 slips"},
    {"prep", "F10", 2, 1, 6, 3, 2, 2, "Donation receipt looks altered"},
    {"prep", "F20", 0, 0, 0, 14, 0, 3, "Amount does not match the statement"},
    {"rev", "F10", 0, 0, 0, 120, 0, 4, "Slips found and agreed"},
    {"rev", "F20", 0, 0, 0, 15, 0, 5, ""},
    {"rev", "T1", 0, 0, 0, 7, 0, 0, "Spouse's income confirmed by phone"},
};

void banner(const char* text) { std::printf("\n== %s\n", text); }

// Each call opens a session of its own under the tag's user, so the sample tags are stored one at
// a time, as separate users would do it.
void tag_as(const DemoTag& t) {
  ClientOptions client;
  client.client = kClient;
  client.plan = "0";
  ReviewSession session(client, t.user);
  // The change is handed over as a callback and made on the context that ApplyAndStore passes in,
  // not on one taken from the session beforehand.
  const StoreOutcome outcome = session.ApplyAndStore([&t](cTaxRev& context) {
    context.SetFieldState(t.form, t.table, t.table_instance, t.section, t.field, t.line,
                          static_cast<eFieldReviewState>(t.state), CString(t.note));
  });
  const int stored = outcome.stored ? 0 : 1;
  // This line shows the tag as requested, even when storing failed; the line after it then gives
  // the reason. The temporary string with the closing quote lives until printf returns.
  std::printf("%-4s sets %-4s field %3d (table %d, line %d) to %-13s %s%s\n", t.user, t.form, t.field, t.table, t.line,
              ReviewStateDescription(t.state), *t.note ? "\"" : "",
              *t.note ? (std::string(t.note) + "\"").c_str() : "");
  if (stored != 0) std::printf("     (not stored: %s)\n", outcome.error.c_str());
}

CommandAction define_demo(CLI::App&) {
  return [](Host& host) {
    // Its users (one holding every right, neither with a password) belong in a folder of their
    // own, never among an office's users on its server.
    if (zqwutil::IsServerStoreSetting(zqwutil::StoreSetting()))
      return Fail(
          "the demo makes a data folder with a store of its own: run it without a server store "
          "(--store or ZQW_STORE)",
          2);
    const std::string folder = host.DataFolder();
    banner("A new data folder");
    zqwutil::DataFolderOptions init;
    init.folder = folder;
    init.user_code = "prep";
    init.user_name = "Pat Preparer";
    init.user_rights = 0;  // may tag, may not delete
    // The folder must exist before the second user can be added to it, so either failure ends the
    // demo here.
    if (auto result = zqwutil::InitDataFolder(init); !result) return Fail(result.error());
    // 0xFFFF includes bit 1024 (0x400), the delete right tested further down.
    if (auto result = zqwutil::AddUser(folder, "rev", "Robin Reviewer", 0xFFFF, ""); !result)
      return Fail(result.error());
    std::printf("%s: setup.dat, support/ forms file, security.db with users prep and rev\n", folder.c_str());
    // The module starts only once the folder and both users are in place, and before the first
    // session is opened.
    host.StartModule();

    banner("Tagging client 1001, plan 0");
    // Order matters: prep gives F10 field 120 state 1, and rev's later entry for the same field,
    // table and line gives it state 4.
    for (const DemoTag& t : kTags) tag_as(t);

    ClientOptions client;
    client.client = kClient;
    // Opened after the tagging loop, so it works from what those separate sessions stored.
    ReviewSession session(client, "rev");
    cTaxRev& context = session.context();

    banner("One field, as the form painter asks for it");
    eFieldReviewState state = static_cast<eFieldReviewState>(0);
    CString note;
    char user[100] = {};
    char date[100] = {};
    context.GetFieldState("F10", 2, 1, 6, 3, 2, &state, &note, user, date);
    std::printf("F10 table 2 line 2 field 3: %s by %s at %s, \"%s\"\n", ReviewStateDescription(state), user, date,
                note.GetString());
    std::printf("painted with fill 0x%06lX (blend %d), frame 0x%06lX, icon %d\n",
                FieldReview_GetFieldFillColour(state, 0), FieldReview_GetFieldFillBlend(state, 0),
                FieldReview_GetFieldFrameColour(state, 1), FieldReview_GetFieldStateIcon(state, 4));

    banner("Page states");
    for (const char* form : {"F10", "F20", "T1"}) {
      // The range runs one past the name's length to take in the terminator, as GetPageState wants
      // a writable C string.
      std::vector<char> name(form, form + std::char_traits<char>::length(form) + 1);
      bool has_note = false;
      const int page = context.GetPageState(name.data(), &has_note);
      std::printf("%-4s %-13s%s\n", form, ReviewStateDescription(page), has_note ? " (has notes)" : "");
    }

    banner("Counts");
    int counts[6] = {};
    // The six counts come back in the order the printf below names them, and the return value is
    // printed as their sum.
    const int total = context.CountAllTags(&counts[0], &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]);
    std::printf("needs review %d, suspect %d, error %d, checked %d, checked twice %d, with a note %d (sum %d)\n",
                counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], total);

    banner("Every tag");
    TagInfo_t* unused_rows = nullptr;
    int unused_count = 0;
    // The rows reach the screen through PrintTag; the two variables only fill the parameters
    // before it.
    context.ListAllTags(&unused_rows, &unused_count, PrintTag);

    banner("Deleting, as prep (no right 1024) and as rev");
    // prep was created with rights 0, so 0 & 1024 is 0 and prints "no"; rev's 0xFFFF & 1024 is
    // 1024 and prints "yes".
    std::printf("prep may delete: %s\n", zqwutil::FindUser(folder, "prep")->rights & 1024u ? "yes" : "no");
    std::printf("rev may delete:  %s\n", zqwutil::FindUser(folder, "rev")->rights & 1024u ? "yes" : "no");
    std::printf("(try: zqwrev --home %s --user rev delete --client 1001)\n", folder.c_str());

    banner("The stored review document (bars shown as quotes)");
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(1, 0, 0, &status);
    // Zero-filled, so that without a family handle the text is an empty string and the loop below
    // stops at once.
    std::vector<char> text(50000, '\0');
    if (family != nullptr) {
      ZQFlat_GetVarValue(family, kClient, "ZQFIELDREVIEW", text.data(), static_cast<int>(text.size()));
      ZQFlat_ReleaseFamHandle(family, 0, &status);
    }
    for (char* p = text.data(); *p; ++p)
      if (*p == '|') *p = '"';
    std::printf("%s\n", Shown(text.data(), LineBreaks::Kept).c_str());

    banner("To look at, in the data folder");
    // The result is a count of outputs that are missing; one or more makes the demo exit with 1.
    const int missing = WriteDemoOutputs(host, kClient);
    return missing == 0 ? 0 : 1;
  };
}

}  // namespace
// The command creates its own users, so it is registered without requiring any user access
// beforehand.
ZQW_COMMAND_AS(demo, "Run the demo on a fresh data folder", define_demo, UserAccess::None);
}  // namespace zqwcli
