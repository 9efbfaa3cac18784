// The text and image of one review list row. The row is marked up in the subset DrawHtmlText
// reads: the form title in bold dark blue, the label and the field id in bold; below it the
// user's name, the user code in brackets and the date in greys; below that the note in
// near-black. Texts are inserted as they stand, without escaping: markup inside a title, a
// name or a note is read as markup.
#pragma once

#include <afxwin.h>

#include "queries/TagInfo.h"

// The row's note for display: empty for none; otherwise without its trailing carriage returns,
// line feeds and blanks, and with every carriage return replaced by "<br>" (so a line break
// of the note shows as "<br>" and its line feed).
CString ReviewRowNoteText(const CString* note);

// The row's markup from its form title, field id, user code and date, the user's name (null
// counts as empty), the field label and the note text made by ReviewRowNoteText. The name part
// is left out when the name is empty, the bracketed code when the code is empty, the note line
// when the note text is empty.
CString ReviewRowMarkup(const TagInfo_t& row, const char* user_name, const CString& label, const CString& note_text);

// The row's image in the state strip: 1 for NeedsRev and Suspect, 2 Err, 3 Checked,
// 4 CheckedX2; any other state 13 when the row shows a note, else 0.
int ReviewRowImage(const char* state_name, bool has_note_text);
