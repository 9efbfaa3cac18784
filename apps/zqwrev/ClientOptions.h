// Options that name a client's review document and one field of it, shared by the commands
// that work on tags.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace zqwcli {

// Ids are read as 32-bit signed values (Options.h) and kept in the long the module's calls take.
struct ClientOptions {
  long client = 0;
  long family = 1;
  int selector = 0;
  std::string plan = "0";  // A to F, or 0

  void AddTo(CLI::App& command, bool with_plan = true);
  // The plan bit Initialise takes for the plan letter: A 1, B 2, C 4, D 8, E 16, F 32, 0 0.
  int PlanBit() const;
};

struct FieldAddressOptions {
  std::string form;  // Windows-1252
  int table = 0;
  int table_instance = 0;
  int section = 0;
  int field = 0;
  int line = 0;

  void AddTo(CLI::App& command);
  // Why `form` cannot name a form of the store (empty: it can): 1 to 9 characters, no '|'
  // (it would come back as '"') and no control characters.
  std::string FormProblem() const;
};

// Review states by name: the stored words (NeedsRev, Suspect, Err, Checked, CheckedX2, Norm),
// their spoken forms (needs-review, suspect, error, checked, checked-twice, normal) or 0-5.
std::optional<int> ParseReviewState(const std::string& text);
// The stored word of a state ("Norm" for anything outside 1 to 5).
const char* ReviewStateWord(int state);
// A reader's description of a state ("needs review", ...).
const char* ReviewStateDescription(int state);

}  // namespace zqwcli
