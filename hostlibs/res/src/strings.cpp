// The host's string resources: one entry per string number, kept sorted by number so that a
// reader of this file finds a string at a glance (and a test can check the order). The texts
// are the host's; the module shows them by number in message boxes and dialogs.
#include <algorithm>
#include <array>
#include <string_view>

#include "ResourceTables.h"

namespace zqwres {
namespace {

struct HostString {
  UINT id;
  std::string_view text;
};

constexpr HostString String(UINT id, std::string_view text) { return {id, text}; }

constexpr std::array kStrings = {
    // 809 to 814: the review states as the review list's report names them (809 needs review,
    // 810 normal, 811 suspect, 812 error, 813 checked, 814 checked twice).
    String(809, "Needs review"),
    String(810, "Normal"),
    String(811, "Suspect"),
    String(812, "Error"),
    String(813, "Checked"),
    String(814, "Checked twice"),
    // 815: confirms deleting the review tags of the return's own plan (only that plan has tags).
    String(815,
           "Delete all review tags of this return?\n\n"
           "The tags cannot be restored once they are deleted."),
    // 915: the label between a row's form title and its field number in the review list.
    String(915, "field"),
    // 916: report header, the client's number (one integer).
    String(916, "Client %d"),
    // 917: report header, the number of tags listed, for any count but one (one integer).
    String(917, "%d review tags"),
    // 918: the second line of a report entry: the state description, then who set the tag
    // and when (two texts).
    String(918, "%s - set by %s"),
    // 919: the label before the note of a report entry.
    String(919, "Note:"),
    // 920: report header, the number of tags listed when it is one (one integer).
    String(920, "%d review tag"),
    // 3114: both this return's plan and other plans have tags; Yes deletes all plans, No only
    // this return's own plan, Cancel nothing.
    String(3114,
           "Review tags exist for this return and for other plans of this client.\n\n"
           "Yes: delete the review tags of all plans.\n"
           "No: delete only the review tags of this return.\n"
           "Cancel: delete nothing."),
    // 3115: only other plans have tags; deleting them removes the tags of all plans.
    String(3115,
           "This return has no review tags, but other plans of this client do.\n\n"
           "Delete the review tags of all plans?"),
    // 58557: title of the review list dialog.
    String(58557, "Review list"),
};

static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const HostString& a, const HostString& b) { return a.id < b.id; }),
              "keep the string table sorted by number");

// The resource entries point at the literals above, which live as long as the process.
const std::array<ZQW_RESOURCE_ENTRY, kStrings.size()> kEntries = [] {
  std::array<ZQW_RESOURCE_ENTRY, kStrings.size()> entries{};
  for (size_t i = 0; i < kStrings.size(); ++i)
    entries[i] = {RT_STRING, kStrings[i].id, kStrings[i].text.data(), static_cast<DWORD>(kStrings[i].text.size())};
  return entries;
}();

}  // namespace

std::span<const ZQW_RESOURCE_ENTRY> string_table() { return kEntries; }

}  // namespace zqwres
