/*
 * Turns one review row into what the list control shows, a marked-up text and an image number.
 * BuildTheList cleans the note with ReviewRowNoteText first, then passes the result to
 * ReviewRowMarkup and whether it is empty to ReviewRowImage, so text and image agree on there
 * being a note. No function here changes the row.
 */
#include "dialogs/ReviewRowMarkup.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kImageNone = 0;
constexpr int kImageNeedsReview = 1;  // also Suspect
constexpr int kImageError = 2;
constexpr int kImageChecked = 3;
constexpr int kImageCheckedTwice = 4;
constexpr int kImageNote = 13;

bool is_trailing_space(char c) { return c == '\r' || c == '\n' || c == ' '; }

}  // namespace

CString ReviewRowNoteText(const CString* note) {
  if (note == nullptr || note->IsEmpty()) return CString();
  const char* text = note->GetString();
  int length = note->GetLength();
  while (length > 0 && is_trailing_space(text[length - 1])) --length;
  CString cleaned(text, length);
  // Trimming comes first, so a final line break leaves no break tag at the end. A note of blanks
  // alone is empty by now and counts as none.
  cleaned.Replace("\r", "<br>");
  return cleaned;
}

CString ReviewRowMarkup(const TagInfo_t& row, const char* user_name, const CString& label, const CString& note_text) {
  char field_text[16];
  std::snprintf(field_text, sizeof field_text, "%d", row.field_id);

  CString markup("<font color='#0000bb'><b>");
  markup += row.form_title;
  markup += " </b>";
  markup += label;
  markup += " <b>";
  markup += field_text;
  markup += "</b></font><br>";
  // row.user_name can't stand in here: BuildTheList fills it only after this call, and not when
  // the name is too long.
  if (user_name != nullptr && user_name[0] != '\0') {
    markup += "<font color='#a0a0a0'>";
    markup += user_name;
    markup += "</font> ";
  }
  if (row.user_code[0] != '\0') {
    markup += "<font color='#b0b0b0'>(";
    markup += row.user_code;
    markup += ")</font> ";
  }
  markup += "<font color='#a0a0a0'>";
  markup += row.date;
  markup += "</font>";
  if (!note_text.IsEmpty()) {
    markup += "<br><font color='#101010'>";
    markup += note_text;
    markup += "</font>";
  }
  return markup;
}

int ReviewRowImage(const char* state_name, bool has_note_text) {
  // A known state wins over the note: a Checked row with a note gets 3, not 13.
  if (state_name != nullptr) {
    if (std::strcmp(state_name, "NeedsRev") == 0 || std::strcmp(state_name, "Suspect") == 0) return kImageNeedsReview;
    if (std::strcmp(state_name, "Err") == 0) return kImageError;
    if (std::strcmp(state_name, "Checked") == 0) return kImageChecked;
    if (std::strcmp(state_name, "CheckedX2") == 0) return kImageCheckedTwice;
  }
  return has_note_text ? kImageNote : kImageNone;
}
