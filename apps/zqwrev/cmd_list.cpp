// zqwrev list: every tag of a plan, one line each, in listing order; with --dialog, the review
// list the host's client screen opens (ReviewTags_ListForInfo), and its end code.
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "Options.h"
#include "ReviewSession.h"
#include "TextOutput.h"
#include "zqwrev.h"

namespace zqwcli {
namespace {

struct ListedTag {
  std::string form, state, user, date, note;
  int table = 0, table_instance = 0, section = 0, field = 0, line = 0;
  char plan = '0';
};

// ListAllTags hands out each record only for the call; the callback copies it into the
// collection of the listing under way.
std::vector<ListedTag>* g_listing = nullptr;

int collect(TagInfo_t* tag, TagInfo_t**, int*) {
  std::vector<ListedTag>* out = g_listing;
  if (out == nullptr) return 0;
  ListedTag t;
  t.form = tag->form_name;
  t.state = tag->state_name;
  t.user = tag->user_code;
  t.date = tag->date;
  if (tag->note != nullptr) t.note = tag->note->GetString();
  t.table = tag->table;
  t.table_instance = tag->table_instance;
  t.section = tag->section_type;
  t.field = tag->field_id;
  t.line = tag->line;
  t.plan = tag->plan_letter;
  out->push_back(std::move(t));
  return static_cast<int>(out->size());
}

// A text of the listing, on one line and in the terminal's form (TextOutput.h); `width`
// pads it with blanks to that many characters first, so accented letters keep the columns.
std::string cell(std::string text, std::size_t width = 0) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  if (text.size() < width) text.append(width - text.size(), ' ');
  return Shown(text);
}

CommandAction define_list(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string format = "table";
    bool dialog = false;
    std::string heading;
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  command.add_option("--format", options->format, "table, tsv or json")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "tsv", "json"}));
  CLI::Option* dialog = command.add_flag("--dialog", options->dialog,
                                         "show the review list of plan 0 (go-to off) and report how it ended");
  AddTextOption(command, "--heading", options->heading, "the review list's heading")->needs(dialog);
  return [options](Host& host) {
    if (options->dialog) {
      if (options->client.plan != "0") return Fail("list --dialog shows plan 0 only (the host's client screen)");
      std::string user = host.UserCode();
      std::string heading = options->heading;
      const int code =
          ReviewTags_ListForInfo(static_cast<int>(options->client.client), static_cast<int>(options->client.family),
                                 options->client.selector, 0, Host::UserCodeArgument(user), heading.data());
      std::printf("review list ended with %d (%s)\n", code,
                  code == kReviewListRemoveAll ? "remove all asked; nothing was removed" : "closed");
      return 0;
    }
    ReviewSession session(options->client, host.UserCode());
    if (!session.load_error().empty()) return Fail(session.load_error());
    std::vector<ListedTag> tags;
    TagInfo_t* unused_array = nullptr;
    int unused_count = 0;
    g_listing = &tags;
    session.context().ListAllTags(&unused_array, &unused_count, collect);
    g_listing = nullptr;
    if (options->format == "json") {
      nlohmann::json out = nlohmann::json::array();
      for (const ListedTag& t : tags)
        out.push_back({{"plan", Utf8(std::string(1, t.plan))},
                       {"form", Utf8(t.form)},
                       {"table", t.table},
                       {"table_instance", t.table_instance},
                       {"section", t.section},
                       {"field", t.field},
                       {"line", t.line},
                       {"state", Utf8(t.state)},
                       {"user", Utf8(t.user)},
                       {"date", Utf8(t.date)},
                       {"note", Utf8(t.note)}});
      // Every text is UTF-8 now, so nothing is replaced; controls leave escaped.
      std::puts(WithJsonControlsEscaped(out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)).c_str());
      return 0;
    }
    const bool tsv = options->format == "tsv";
    if (tsv) std::puts("plan\tform\ttable\tinstance\tsection\tfield\tline\tstate\tuser\tdate\tnote");
    else
      std::printf("%-4s %-9s %5s %4s %4s %6s %4s %-9s %-5s %-19s %s\n", "plan", "form", "table", "inst", "sect",
                  "field", "line", "state", "user", "date", "note");
    for (const ListedTag& t : tags) {
      const char* format =
          tsv ? "%s\t%s\t%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t%s\n" : "%s %s %5d %4d %4d %6d %4d %s %s %s %s\n";
      const auto width = [tsv](std::size_t w) { return tsv ? 0 : w; };
      std::printf(format, cell(std::string(1, t.plan), width(4)).c_str(), cell(t.form, width(9)).c_str(), t.table,
                  t.table_instance, t.section, t.field, t.line, cell(t.state, width(9)).c_str(),
                  cell(t.user, width(5)).c_str(), cell(t.date, width(19)).c_str(), cell(t.note).c_str());
    }
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(list, "List every review tag of a plan", define_list);
}  // namespace zqwcli
