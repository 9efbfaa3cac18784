/*
 * Composes the two text lines of a report entry; the second goes through a printf format loaded
 * from the host's strings, which is checked on loading and again right before use.
 */
#include "report/EntryTexts.h"

namespace report {
namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

CString FirstLineText(const char* form_title, const char* field_label, int field_id) {
  CString line;
  line.Format("%s  %s %d", OrEmpty(form_title), OrEmpty(field_label), field_id);
  return line;
}

CString WhoText(const char* user_name, const char* user_code, const char* date) {
  CString who(OrEmpty(user_name));
  if (!who.IsEmpty()) who += ' ';
  who += '(';
  who += OrEmpty(user_code);
  who += ")  ";
  who += OrEmpty(date);
  return who;
}

bool TakesTwoTexts(const char* format) {
  if (format == nullptr) return false;
  int texts = 0;
  for (const char* c = format; *c; ++c) {
    if (*c != '%') continue;
    if (c[1] == '%') {
      // Steps over the second percent sign, so "%%s" counts as plain text and not as a conversion.
      ++c;
      continue;
    }
    // Also refuses "%5s" or "%-s", and a lone "%" at the end, where c[1] is the terminator.
    if (c[1] != 's') return false;
    ++texts;
    ++c;
  }
  return texts == 2;
}

CString SecondLineFormat() {
  CString format;
  if (format.LoadString(918) && TakesTwoTexts(format)) return format;
  return CString("%s  %s");
}

CString SecondLineText(const CString& format, const char* state_description, const CString& who) {
  CString line;
  // Checked here too, since a caller can pass a format that SecondLineFormat did not supply.
  const char* safe_format = TakesTwoTexts(format) ? format.GetString() : "%s  %s";
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  line.Format(safe_format, OrEmpty(state_description), who.GetString());
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  return line;
}

}  // namespace report
