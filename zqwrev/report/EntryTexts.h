// The texts of one report entry, composed from a row of the review list and the host's
// strings. Null texts count as empty.
#pragma once

#include <afxwin.h>

namespace report {

// "<form title>  <label> <field id>".
CString FirstLineText(const char* form_title, const char* field_label, int field_id);
// Who set the tag and when: "<user name> (<user code>)  <date>", without the name and its
// space when the name is empty.
CString WhoText(const char* user_name, const char* user_code, const char* date);
// The host's format of the second line (string 918). It must take two texts and nothing
// else; any other text would read arguments that are not there, so "%s  %s" stands in.
CString SecondLineFormat();
// True for a printf format whose only conversions are exactly two "%s" ("%%" aside).
bool TakesTwoTexts(const char* format);
// The second line: `format` (from SecondLineFormat) with the state description, then who.
CString SecondLineText(const CString& format, const char* state_description, const CString& who);

}  // namespace report
