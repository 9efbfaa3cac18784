// zqwrev list: every tag of a plan, one line each, in listing order.
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "ReviewSession.h"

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

std::string one_line(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

CommandAction define_list(CLI::App& command) {
  struct Options {
    ClientOptions client;
    std::string format = "table";
  };
  auto options = std::make_shared<Options>();
  options->client.AddTo(command);
  command.add_option("--format", options->format, "table, tsv or json")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "tsv", "json"}));
  return [options](Host& host) {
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
        out.push_back({{"plan", std::string(1, t.plan)}, {"form", t.form}, {"table", t.table},
                       {"table_instance", t.table_instance}, {"section", t.section}, {"field", t.field},
                       {"line", t.line}, {"state", t.state}, {"user", t.user}, {"date", t.date},
                       {"note", t.note}});
      // The texts are 8-bit; replace what is not UTF-8 rather than fail.
      std::puts(out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
      return 0;
    }
    const bool tsv = options->format == "tsv";
    if (tsv)
      std::puts("plan\tform\ttable\tinstance\tsection\tfield\tline\tstate\tuser\tdate\tnote");
    else
      std::printf("%-4s %-9s %5s %4s %4s %6s %4s %-9s %-5s %-19s %s\n", "plan", "form", "table", "inst", "sect",
                  "field", "line", "state", "user", "date", "note");
    for (const ListedTag& t : tags) {
      const char* format = tsv ? "%c\t%s\t%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t%s\n"
                               : "%-4c %-9s %5d %4d %4d %6d %4d %-9s %-5s %-19s %s\n";
      std::printf(format, t.plan, t.form.c_str(), t.table, t.table_instance, t.section, t.field, t.line,
                  t.state.c_str(), t.user.c_str(), t.date.c_str(), one_line(t.note).c_str());
    }
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(list, "List every review tag of a plan", define_list);
}  // namespace zqwcli
