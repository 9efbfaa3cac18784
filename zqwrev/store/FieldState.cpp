// The tag of one field: finding its place in the tree by the field address, reading it, and
// replacing it. Both walk plan, form, table, field, taking the first match at each level and
// never going back to try a later element of a level above.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "store/ReviewTree.h"
#include "store/TaxRev.h"

using namespace zqwrev::store;

namespace {

// Stored state, user and date texts are taken through buffers of this size.
constexpr size_t kScratchSize = 100;

// The line counts only in a table numbered 1 or more whose section type is 6.
int EffectiveLine(int table, int section_type, int line) { return (table < 1 || section_type != 6) ? 0 : line; }

bool FormMatches(const FM_XMLNode& form, const char* form_name) {
  const char* id = Attrib(form, "id");
  return id != nullptr && std::strcmp(id, form_name) == 0;
}

// A table element for a table of 1 or more matches its id, its section type and an acceptable
// instance: its own, or none above 0. A missing `elem` reads as section type 0, so an address
// without section type finds the element it created (instead of adding one per update).
bool TableMatches(const FM_XMLNode& element, int table, int table_instance, int section_type) {
  if (!NumberAttribEquals(element, "id", table)) return false;
  if (table < 1) return true;
  const char* elem = Attrib(element, "elem");
  if ((elem != nullptr ? ReadNumber(elem) : 0) != section_type) return false;
  const char* inst = Attrib(element, "inst");
  if (inst == nullptr) return true;
  const int stored_instance = ReadNumber(inst);
  return stored_instance == table_instance || stored_instance <= 0;
}

bool FieldMatches(const FM_XMLNode& element, int field_id, int line) {
  if (!NumberAttribEquals(element, "id", field_id)) return false;
  return line == 0 || NumberAttribEquals(element, "inst", line);
}

FM_XMLNode* FindForm(FM_XMLNode& plan, const char* form_name) {
  return FindChild(plan, kFormTag, [&](const FM_XMLNode& form) { return FormMatches(form, form_name); });
}

FM_XMLNode* FindTable(FM_XMLNode& form, int table, int table_instance, int section_type) {
  return FindChild(form, kTableTag, [&](const FM_XMLNode& element) {
    return TableMatches(element, table, table_instance, section_type);
  });
}

FM_XMLNode* FindField(FM_XMLNode& table, int field_id, int line) {
  return FindChild(table, kFieldTag, [&](const FM_XMLNode& element) { return FieldMatches(element, field_id, line); });
}

// Copies at most kScratchSize - 1 characters of the attribute's value into out (empty when
// the attribute is absent).
void CopyAttrib(const FM_XMLNode& element, const char* name, char* out) {
  if (out == nullptr) return;
  const char* value = Attrib(element, name);
  std::snprintf(out, kScratchSize, "%s", value != nullptr ? value : "");
}

std::string FormatNumber(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// The local time of the update, "%Y-%m-%d %H:%M:%S"; empty when it cannot be formatted.
std::string CurrentDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  if (localtime_s(&local, &now) != 0) return {};
#else
  if (localtime_r(&now, &local) == nullptr) return {};
#endif
  char text[128];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return {};
  return text;
}

}  // namespace

eFieldReviewState cTaxRev::GetFieldState(const char* form_name, int table, int table_instance, int section_type,
                                         int field_id, int line, eFieldReviewState* state, CString* note, char* user,
                                         char* date) {
  if (tree_ == nullptr) return state != nullptr ? *state : Norm;
  if (state != nullptr) *state = Norm;
  if (user != nullptr) user[0] = '\0';
  if (date != nullptr) date[0] = '\0';
  if (form_name == nullptr) return Norm;
  line = EffectiveLine(table, section_type, line);

  FM_XMLNode* plan = FindPlan(*tree_, plan_letter_);
  if (plan == nullptr) return Norm;
  FM_XMLNode* form = FindForm(*plan, form_name);
  if (form == nullptr) return Norm;
  FM_XMLNode* table_element = FindTable(*form, table, table_instance, section_type);
  if (table_element == nullptr) return Norm;
  FM_XMLNode* field = FindField(*table_element, field_id, line);
  if (field == nullptr) return Norm;

  char state_name[kScratchSize];
  CopyAttrib(*field, "state", state_name);
  const eFieldReviewState found = FieldReviewStateFromName(state_name);
  CopyAttrib(*field, "user", user);
  CopyAttrib(*field, "date", date);
  if (note != nullptr) *note = field->GetData();
  if (state != nullptr) *state = found;
  return found;
}

int cTaxRev::SetFieldState(const char* form_name, int table, int table_instance, int section_type, int field_id,
                           int line, eFieldReviewState state, CString note) {
  if (tree_ == nullptr || form_name == nullptr) {
    LogFailure("a review tag was not set: the review document is not loaded or the form name is missing");
    return 0;
  }
  const char* state_name = FieldReviewStateName(state);
  const bool known_state = state >= NeedsRev && state <= CheckedX2;
  audit_flags_[known_state ? static_cast<int>(state) - 1 : static_cast<int>(kAuditNorm)] = true;
  // Marked first: whatever part of the update is made, the tree then differs from the store.
  changed_ = true;
  try {
    const std::string date = CurrentDateText();
    line = EffectiveLine(table, section_type, line);

    // Everything new is made apart from the tree and joined to it by one last insert, so
    // that memory running out on the way leaves the tree as it was: the old tag, never a
    // half-made one or an empty plan, form or table.
    std::unique_ptr<FM_XMLNode> new_field;
    if (state != Norm || !note.IsEmpty()) {
      new_field = std::make_unique<FM_XMLNode>(kFieldTag, nullptr);
      new_field->SetAttrib("id", FormatNumber(field_id).c_str());
      if (line != 0) new_field->SetAttrib("inst", FormatNumber(line).c_str());
      new_field->SetAttrib("state", state_name);
      new_field->SetAttrib("user", user_code_);
      new_field->SetAttrib("date", date.c_str());
      new_field->SetData(note.GetString());
    }

    FM_XMLNode* plan = FindPlan(*tree_, plan_letter_);
    FM_XMLNode* form = plan == nullptr ? nullptr : FindForm(*plan, form_name);
    FM_XMLNode* table_element = form == nullptr ? nullptr : FindTable(*form, table, table_instance, section_type);
    if (table_element != nullptr) {
      // An element without an instance of its own now belongs to this one. The rule does not
      // look at the table number, so a table of 0 or less is claimed the same way.
      if (table_instance >= 1 && !NumberAttribEquals(*table_element, "inst", table_instance)) {
        const char* inst = Attrib(*table_element, "inst");
        if (inst == nullptr || ReadNumber(inst) <= 0)
          table_element->SetAttrib("inst", FormatNumber(table_instance).c_str());
      }
      FM_XMLNode* const old_field = FindField(*table_element, field_id, line);
      if (new_field != nullptr) {
        // The new tag goes last; the old one goes only once the new one is in.
        if (!table_element->InsertObjAfter(new_field.get(), nullptr)) return 0;
        new_field.release();
      }
      if (old_field != nullptr) old_field->RemoveThis();
      return 0;
    }

    // The elements of the address that are missing, the lowest holding the new tag.
    std::unique_ptr<FM_XMLNode> made = std::make_unique<FM_XMLNode>(kTableTag, nullptr);
    made->SetAttrib("id", FormatNumber(table).c_str());
    if (table > 0) {
      if (table_instance != 0) made->SetAttrib("inst", FormatNumber(table_instance).c_str());
      if (section_type != 0) made->SetAttrib("elem", FormatNumber(section_type).c_str());
    }
    if (new_field != nullptr) {
      if (!made->InsertObjAfter(new_field.get(), nullptr)) return 0;
      new_field.release();
    }
    FM_XMLNode* holder = form;
    if (holder == nullptr) {
      auto new_form = std::make_unique<FM_XMLNode>(kFormTag, nullptr);
      new_form->SetAttrib("id", form_name);
      if (!new_form->InsertObjAfter(made.get(), nullptr)) return 0;
      made.release();
      made = std::move(new_form);
      holder = plan;
      if (holder == nullptr) {
        auto new_plan = std::make_unique<FM_XMLNode>(kPlanTag, nullptr);
        new_plan->SetAttrib("ver", plan_letter_);
        if (!new_plan->InsertObjAfter(made.get(), nullptr)) return 0;
        made.release();
        made = std::move(new_plan);
        holder = tree_.get();
      }
    }
    if (holder->InsertObjAfter(made.get(), nullptr)) made.release();
  } catch (const std::bad_alloc&) {
    LogFailure("a review tag was not set: memory is short; the field keeps its earlier tag");
  }
  return 0;
}
