/*
 * Defines the command-line options that pick a client document and a field in it, and converts
 * plan letters and review states between typed and numeric form. Each AddTo binds the struct's own
 * members to a CLI11 command, so the struct must outlive parsing, and PlanBit and FormProblem mean
 * something only afterwards. The review-state functions share one table, kStates.
 */
#include "ClientOptions.h"

#include <array>
#include <cctype>

#include "Options.h"
#include "zqwtext/Cp1252.h"

namespace zqwcli {

namespace {

struct StateName {
  const char* word;
  const char* spoken;
  const char* description;
};

// The row index is the state number, so the order matters: "Suspect" in row 2 makes
// ParseReviewState give 2, and ReviewStateWord(2) gives it back.
constexpr std::array<StateName, 6> kStates = {{
    {"Norm", "normal", "normal"},
    {"NeedsRev", "needs-review", "needs review"},
    {"Suspect", "suspect", "suspect"},
    {"Err", "error", "error"},
    {"Checked", "checked", "checked"},
    {"CheckedX2", "checked-twice", "checked twice"},
}};

}  // namespace

void ClientOptions::AddTo(CLI::App& command, bool with_plan) {
  AddIdOption(command, "--client", client, "the client's id")->required();
  AddIdOption(command, "--family", family, "the family file id")->capture_default_str();
  AddIntegerOption(command, "--selector", selector, "the family store selector")->capture_default_str();
  if (with_plan)
    command.add_option("--plan", plan, "the plan letter: A to F, or 0")
        ->capture_default_str()
        ->check(CLI::IsMember({"A", "B", "C", "D", "E", "F", "0"}));
}

int ClientOptions::PlanBit() const {
  static constexpr const char* kLetters = "ABCDEF";
  // The letter's position is the shift: 'C' is at index 2, so 1 << 2 gives 4. "0" matches no
  // letter and falls through to 0.
  for (int i = 0; i < 6; ++i)
    if (plan.size() == 1 && plan[0] == kLetters[i]) return 1 << i;
  return 0;
}

void FieldAddressOptions::AddTo(CLI::App& command) {
  AddTextOption(command, "--form", form, "the form name")->required();
  AddIntegerOption(command, "--table", table, "the table number (0: none)")->capture_default_str();
  AddIntegerOption(command, "--table-instance", table_instance, "the table instance")->capture_default_str();
  AddIntegerOption(command, "--section", section, "the section type (6: a table's lines)")->capture_default_str();
  AddIntegerOption(command, "--field", field, "the field id")->required();
  AddIntegerOption(command, "--line", line, "the line, in a table of section type 6")->capture_default_str();
}

// AddTo does not apply this rule while parsing, so a command has to ask for it itself. The size
// counts Windows-1252 bytes, because AddTextOption has already converted the text.
std::string FieldAddressOptions::FormProblem() const {
  if (form.empty() || form.size() > 9) return "the form name must have 1 to 9 characters";
  for (const char c : form)
    if (c == '|' || zqw::text::IsCp1252Control(static_cast<unsigned char>(c)))
      return "the form name may not hold '|' (it would come back as '\"') or control characters";
  return {};
}

std::optional<int> ParseReviewState(const std::string& text) {
  for (size_t i = 0; i < kStates.size(); ++i)
    if (text == kStates[i].word || text == kStates[i].spoken) return static_cast<int>(i);
  // A single digit is its own state number: "3" gives 3, while "6" and "03" give nullopt.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') return text[0] - '0';
  return std::nullopt;
}

const char* ReviewStateWord(int state) {
  // State 0 takes the fallback too, which is its own row, so the index stays inside the table for
  // every int.
  return (state >= 1 && state <= 5) ? kStates[static_cast<size_t>(state)].word : kStates[0].word;
}

const char* ReviewStateDescription(int state) {
  return (state >= 1 && state <= 5) ? kStates[static_cast<size_t>(state)].description : kStates[0].description;
}

}  // namespace zqwcli
