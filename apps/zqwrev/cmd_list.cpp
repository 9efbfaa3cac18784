// zqwrev list: every tag of a plan, one line each, in listing order; with --dialog, the review
// list the host's client screen opens (ReviewTags_ListForInfo), and its end code.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "ClientOptions.h"
#include "Command.h"
#include "Host.h"
#include "Options.h"
#include "ReviewSession.h"
#include "TextOutput.h"
#include "zqwrev.h"

namespace zqwcli {
namespace {

// The listing's output, one line (or one JSON object) per tag as ListAllTags hands the tag
// over, built whole and written at once.
class Listing {
 public:
  enum class Format { Table, Tsv, Json };
  explicit Listing(Format format) : format_(format) {}

  void Add(const TagInfo_t& tag) {
    const std::string_view note = tag.note != nullptr ? std::string_view(tag.note->GetString()) : std::string_view();
    if (format_ == Format::Json) AddJson(tag, note);
    else AddLine(tag, note);
    ++count_;
  }

  // The whole output: the header line (table and TSV) and the rows, or the JSON array.
  std::string Finish() {
    if (format_ != Format::Json) return std::string(format_ == Format::Tsv ? kTsvHeader : kTableHeader) + out_;
    if (count_ == 0) return "[]\n";
    return "[\n" + out_ + "\n]\n";
  }

 private:
  static constexpr const char* kTableHeader =
      "plan form      table inst sect  field line state     user  date                note\n";
  static constexpr const char* kTsvHeader =
      "plan\tform\ttable\tinstance\tsection\tfield\tline\tstate\tuser\tdate\tnote\n";

  void AddLine(const TagInfo_t& tag, std::string_view note) {
    const bool tsv = format_ == Format::Tsv;
    const char gap = tsv ? '\t' : ' ';
    const auto width = [tsv](std::size_t w) { return tsv ? 0 : w; };
    Cell(std::string_view(&tag.plan_letter, 1), width(4));
    out_ += gap;
    Cell(tag.form_name, width(9));
    for (const auto& [value, w] :
         {std::pair{tag.table, 5}, {tag.table_instance, 4}, {tag.section_type, 4}, {tag.field_id, 6}, {tag.line, 4}}) {
      out_ += gap;
      Number(value, width(w));
    }
    out_ += gap;
    Cell(tag.state_name, width(9));
    out_ += gap;
    Cell(tag.user_code, width(5));
    out_ += gap;
    Cell(tag.date, width(19));
    out_ += gap;
    Cell(note);
    out_ += '\n';
  }

  // A text of the listing, on one line and in the terminal's form (TextOutput.h); `width`
  // pads it with blanks to that many characters first, so accented letters keep the columns.
  void Cell(std::string_view text, std::size_t width = 0) {
    const auto printable_ascii = [](char c) { return c >= 0x20 && c < 0x7F; };
    const auto line_break = [](char c) { return c == '\n' || c == '\r' || c == '\t'; };
    if (std::all_of(text.begin(), text.end(), printable_ascii)) {
      out_.append(text);  // the same on a terminal and elsewhere
    } else if (std::none_of(text.begin(), text.end(), line_break)) {
      AppendShown(out_, text);
    } else {
      std::string one_line(text);
      std::replace_if(one_line.begin(), one_line.end(), line_break, ' ');
      AppendShown(out_, one_line);
    }
    if (text.size() < width) out_.append(width - text.size(), ' ');
  }

  // A number right-aligned in `width` characters (none: as it is).
  void Number(int value, std::size_t width) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < width) out_.append(width - length, ' ');
    out_.append(digits, length);
  }

  // The object of one tag: its members in name order, two blanks of indent a level, as the
  // listing has always printed them.
  void AddJson(const TagInfo_t& tag, std::string_view note) {
    using namespace std::string_view_literals;
    out_.append(count_ > 0 ? ",\n  {\n"sv : "  {\n"sv);
    JsonText("    \"date\": "sv, tag.date);
    JsonNumber("    \"field\": "sv, tag.field_id);
    JsonText("    \"form\": "sv, tag.form_name);
    JsonNumber("    \"line\": "sv, tag.line);
    JsonText("    \"note\": "sv, note);
    JsonText("    \"plan\": "sv, std::string_view(&tag.plan_letter, 1));
    JsonNumber("    \"section\": "sv, tag.section_type);
    JsonText("    \"state\": "sv, tag.state_name);
    JsonNumber("    \"table\": "sv, tag.table);
    JsonNumber("    \"table_instance\": "sv, tag.table_instance);
    JsonText("    \"user\": "sv, tag.user_code, /*last=*/true);
    out_.append("  }"sv);
  }

  // `member` is the member's indent and name, up to its value.
  void JsonNumber(std::string_view member, int value) {
    out_.append(member);
    Number(value, 0);
    out_.append(",\n");
  }

  void JsonText(std::string_view member, std::string_view cp1252, bool last = false) {
    out_.append(member);
    AppendJsonString(out_, cp1252);
    out_.append(last ? "\n" : ",\n");
  }

  Format format_;
  std::string out_;
  std::size_t count_ = 0;
};

// ListAllTags hands out each record only for the call; the callback adds it to the listing
// under way.
Listing* g_listing = nullptr;

int collect(TagInfo_t* tag, TagInfo_t**, int*) {
  if (g_listing != nullptr) g_listing->Add(*tag);
  return 0;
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
    Listing listing(options->format == "json"  ? Listing::Format::Json
                    : options->format == "tsv" ? Listing::Format::Tsv
                                               : Listing::Format::Table);
    TagInfo_t* unused_array = nullptr;
    int unused_count = 0;
    g_listing = &listing;
    session.context().ListAllTags(&unused_array, &unused_count, collect);
    g_listing = nullptr;
    WriteToStdout(listing.Finish());
    return 0;
  };
}

}  // namespace
ZQW_COMMAND(list, "List every review tag of a plan", define_list);
}  // namespace zqwcli
