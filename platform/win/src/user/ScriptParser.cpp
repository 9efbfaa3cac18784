// The script parser: one step per line, words separated by blanks, texts in double quotes
// with backslash escapes, '#' starting a comment outside quotes (but "#2" is an entry index). Script files are
// UTF-8; the texts a program receives are converted to Windows-1252, and `\xHH` is one Windows-1252 byte.
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "user/Script.h"
#include "win/input.h"
#include "win/msgbox.h"
#include "win/window.h"
#include "zqwtext/Cp1252.h"

namespace zqw::user {

namespace {

// Turns script text into a list of steps and stops at the first bad line. ParseScript cuts the
// text into lines, split cuts a line into words with a parallel list of quoted texts, and
// parse_line picks the step from the first word and checks its arguments. The two lists must stay
// equally long, because parse_line uses one index for both. Failing helpers return false, and the
// message left in `error` gets its line number in ParseScript. KeyForCharacter stands apart from
// this path: it gives the key press for one character of a typed text.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accepts a word only if all of it is one decimal number that fits an int: "12x", "+" and
// overflowing numbers fail. std::from_chars takes a minus sign but no plus sign, so a leading '+'
// is skipped first. `out` may be changed even on failure: "12x" leaves 12 in it.
bool to_int(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* begin = s.data();
  if (*begin == '+') ++begin;
  auto [end, error] = std::from_chars(begin, s.data() + s.size(), out);
  return error == std::errc() && end == s.data() + s.size();
}

// A quoted text in the two forms a step may want: the bytes as written (a file name), and the
// Windows-1252 text a program receives (typed text, a list entry). The script is UTF-8; a
// character Windows-1252 lacks, or bytes that are no UTF-8, leave the text without its
// Windows-1252 form, and a step that needs that form is refused with the reason.
struct QuotedText {
  // Grows in script order from converted literal runs and raw escape bytes. It is incomplete once
  // ansi_error is set.
  std::string ansi;
  std::string ansi_error;  // empty: `ansi` holds the text
};

// Converts the literal run of a text (the part between escapes) and appends it.
void append_literal(QuotedText& text, std::string& run) {
  if (run.empty()) return;
  zqw::text::ConversionError why;
  if (std::optional<std::string> converted = zqw::text::Utf8ToCp1252(run, &why)) {
    text.ansi += *converted;
  } else if (text.ansi_error.empty()) {
    // The first failure is the one reported; later runs that fail leave the message as it is.
    text.ansi_error = why.Message();
  }
  // Cleared after a failed conversion too, so that the next run starts with the characters after
  // the escape.
  run.clear();
}

// Splits a line into words; a quoted text is one word, kept with a leading '"' marker.
bool split(const std::string& line, std::vector<std::string>& words, std::vector<QuotedText>& texts,
           std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Treating '\r' as a blank lets files with CRLF line ends parse like those with LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // '#' starts a comment, except "#n", the index of a list entry.
    if (c == '#' && !(i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])))) break;
    if (c == '"') {
      // `text` collects the bytes as written behind the marker, while `quoted` collects the
      // Windows-1252 form. The marker is what later tells the quoted "5" from the bare word 5.
      std::string text = "\"";
      QuotedText quoted;
      std::string run;  // literal UTF-8 since the last escape
      // The pending run has to be converted before the escape's byte is added, or the two would
      // change places. The byte itself skips the conversion, being Windows-1252 already: \xE9 adds
      // the single byte E9, which would not be valid UTF-8 on its own.
      const auto escaped = [&](char byte) {
        append_literal(quoted, run);
        text += byte;
        quoted.ansi += byte;
      };
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          text += d;
          run += d;
          continue;
        }
        // A backslash at the very end of the line leaves `closed` false, so it is reported as a
        // missing closing quote.
        if (i >= line.size()) break;
        const char e = line[i++];
        switch (e) {
          case 'n': escaped('\n'); break;
          case 't': escaped('\t'); break;
          case '\\': escaped('\\'); break;
          case '"': escaped('"'); break;
          case 'x': {
            int value = 0;
            // Exactly two characters are offered to from_chars and both must be used up: \x41
            // gives 'A', while \x4G stops after the 4 and is refused. The length test comes first,
            // so that nothing past the end of the line is read.
            if (i + 2 > line.size() ||
                std::from_chars(line.data() + i, line.data() + i + 2, value, 16).ptr != line.data() + i + 2) {
              error = "\\x needs two hexadecimal digits";
              return false;
            }
            escaped(static_cast<char>(value));
            i += 2;
            break;
          }
          default: error = std::string("unknown escape \\") + e; return false;
        }
      }
      if (!closed) {
        error = "a text has no closing quote";
        return false;
      }
      // Converts what follows the last escape; a text without escapes is converted only here.
      append_literal(quoted, run);
      words.push_back(text);
      texts.push_back(std::move(quoted));
      continue;
    }
    // A bare word runs to the next blank, so a '#' or a quote inside it is an ordinary character:
    // a#b.png stays one word.
    size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    words.push_back(line.substr(i, end - i));
    // An empty entry keeps `texts` in step with `words`.
    texts.emplace_back();
    i = end;
  }
  return true;
}

// The marker is unambiguous, because split never yields a bare word that starts with a quote.
bool is_text(const std::string& word) { return !word.empty() && word[0] == '"'; }

// The cut is at the first comma, so "1,2,3" fails: "2,3" is no number. Negative coordinates pass,
// and `p` is written only when both halves parse.
bool parse_point(const std::string& s, POINT& p) {
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  int x = 0, y = 0;
  if (!to_int(s.substr(0, comma), x) || !to_int(s.substr(comma + 1), y)) return false;
  p = POINT{x, y};
  return true;
}

// Tells the forms of a target apart by the characters they contain, the fixed words first. "7" is
// control 7 at its centre, "12,30" a point in the window, and "7@4,6" the point 4,6 inside control
// 7. `kind` is set only on success.
bool parse_target(const std::string& word, ScriptTarget& target, std::string& error) {
  const std::string w = lower(word);
  if (w == "caption") {
    target.kind = ScriptTarget::Kind::Caption;
    return true;
  }
  if (w == "close") {
    target.kind = ScriptTarget::Kind::CloseBox;
    return true;
  }
  // '@' has to be looked for before ',', because "7@4,6" contains both and would otherwise be
  // taken for a malformed point.
  const size_t at = w.find('@');
  if (at != std::string::npos) {
    if (!to_int(w.substr(0, at), target.id) || !parse_point(w.substr(at + 1), target.at)) {
      error = "'" + word + "' is no control@x,y";
      return false;
    }
    target.kind = ScriptTarget::Kind::Control;
    target.has_offset = true;
    return true;
  }
  if (w.find(',') != std::string::npos) {
    if (!parse_point(w, target.at)) {
      error = "'" + word + "' is no point x,y";
      return false;
    }
    target.kind = ScriptTarget::Kind::Point;
    return true;
  }
  if (!to_int(w, target.id)) {
    error = "'" + word + "' is no control id, point, caption or close";
    return false;
  }
  target.kind = ScriptTarget::Kind::Control;
  return true;
}

// The names are in lower case, as parse_chord lowers the word before the lookup. The modifiers are
// listed too, so that "key shift" can press Shift by itself.
const std::map<std::string, UINT>& key_names() {
  static const std::map<std::string, UINT> names = {
      {"enter", VK_RETURN},    {"return", VK_RETURN},  {"esc", VK_ESCAPE}, {"escape", VK_ESCAPE}, {"tab", VK_TAB},
      {"space", VK_SPACE},     {"backspace", VK_BACK}, {"back", VK_BACK},  {"delete", VK_DELETE}, {"del", VK_DELETE},
      {"insert", VK_INSERT},   {"home", VK_HOME},      {"end", VK_END},    {"pgup", VK_PRIOR},    {"pageup", VK_PRIOR},
      {"pgdn", VK_NEXT},       {"pagedown", VK_NEXT},  {"up", VK_UP},      {"down", VK_DOWN},     {"left", VK_LEFT},
      {"right", VK_RIGHT},     {"f1", VK_F1},          {"f2", VK_F2},      {"f3", VK_F3},         {"f4", VK_F4},
      {"f5", VK_F5},           {"f6", VK_F6},          {"f7", VK_F7},      {"f8", VK_F8},         {"f9", VK_F9},
      {"f10", VK_F10},         {"f11", VK_F11},        {"f12", VK_F12},    {"shift", VK_SHIFT},   {"ctrl", VK_CONTROL},
      {"control", VK_CONTROL}, {"alt", VK_MENU},
  };
  return names;
}

// Takes modifiers off the front, one for each '+', until the key name is left: "ctrl+shift+a" sets
// control, then shift, and leaves "a". The modifiers may come in any order, and repeating one
// changes nothing.
bool parse_chord(const std::string& word, KeyChord& chord, std::string& error) {
  std::string rest = lower(word);
  for (;;) {
    const size_t plus = rest.find('+');
    // A '+' in last place separates nothing. "ctrl+" therefore stays whole and is refused below as
    // an unknown key.
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    const std::string modifier = rest.substr(0, plus);
    if (modifier == "shift") chord.shift = true;
    else if (modifier == "ctrl" || modifier == "control") chord.control = true;
    else if (modifier == "alt") chord.alt = true;
    else {
      error = "unknown modifier '" + modifier + "'";
      return false;
    }
    rest = rest.substr(plus + 1);
  }
  // The virtual key of a letter or digit is its upper-case ASCII code. For the typed character,
  // plain a gives 'a', Shift+A gives 'A', and Ctrl+C gives 'C' - 'A' + 1 = 3. A digit together
  // with Shift or Ctrl keeps character 0.
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    const char c = rest[0];
    chord.virtual_key = static_cast<UINT>(std::toupper(static_cast<unsigned char>(c)));
    // What the key types (with Alt it arrives as WM_SYSCHAR, a mnemonic).
    if (std::isalpha(static_cast<unsigned char>(c)) && chord.control)
      chord.character = static_cast<BYTE>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
    else if (std::isalpha(static_cast<unsigned char>(c)))
      chord.character = static_cast<BYTE>(chord.shift ? std::toupper(static_cast<unsigned char>(c)) : c);
    else if (std::isdigit(static_cast<unsigned char>(c)) && !chord.control && !chord.shift)
      chord.character = static_cast<BYTE>(c);
    return true;
  }
  auto found = key_names().find(rest);
  if (found == key_names().end()) {
    error = "unknown key '" + rest + "'";
    return false;
  }
  chord.virtual_key = found->second;
  // With Ctrl or Alt the named keys carry no character. Shift does not matter here, so shift+tab
  // still carries '\t'.
  if (!chord.control && !chord.alt) {
    switch (chord.virtual_key) {
      case VK_RETURN: chord.character = '\r'; break;
      case VK_ESCAPE: chord.character = 0x1B; break;
      case VK_TAB: chord.character = '\t'; break;
      case VK_BACK: chord.character = 0x08; break;
      case VK_SPACE: chord.character = ' '; break;
      default: break;
    }
  }
  return true;
}

// Names are tried first, then a number above 0, so "yes" and "6" both give IDYES. On failure
// `answer` may hold a rejected number.
bool parse_answer(const std::string& word, int& answer) {
  static const std::map<std::string, int> names = {{"ok", IDOK},
                                                   {"cancel", IDCANCEL},
                                                   {"abort", IDABORT},
                                                   {"retry", IDRETRY},
                                                   {"ignore", IDIGNORE},
                                                   {"yes", IDYES},
                                                   {"no", IDNO},
                                                   {"close", IDCLOSE},
                                                   {"help", IDHELP},
                                                   {"tryagain", IDTRYAGAIN},
                                                   {"continue", IDCONTINUE}};
  auto found = names.find(lower(word));
  if (found != names.end()) {
    answer = found->second;
    return true;
  }
  return to_int(word, answer) && answer > 0;
}

// Needs at least one word, since words[0] is read unchecked; ParseScript skips empty lines before
// the call. `kind` is set before the arguments are checked, so a step must be thrown away when
// this returns false.
bool parse_line(const std::vector<std::string>& words, const std::vector<QuotedText>& texts, ScriptStep& step,
                std::string& error) {
  const std::string command = lower(words[0]);
  // The Windows-1252 form of the quoted text words[index].
  const auto ansi_text = [&](size_t index) {
    // The conversion error surfaces only when a step asks for the converted text.
    if (!texts[index].ansi_error.empty()) {
      error = texts[index].ansi_error;
      return false;
    }
    step.text = texts[index].ansi;
    return true;
  };
  const size_t arguments = words.size() - 1;
  // The argument count must match exactly. Callers test this first, because the && or early return
  // after it is what keeps words[1] and words[2] within bounds.
  auto need = [&](size_t n, const char* usage) {
    if (arguments == n) return true;
    error = std::string("usage: ") + usage;
    return false;
  };
  // Catches quoted words here to give a clearer message than parse_target could.
  auto target_at = [&](size_t index, ScriptTarget& target) {
    if (is_text(words[index])) {
      error = "a target is a control id, a point x,y, caption or close, not a text";
      return false;
    }
    return parse_target(words[index], target, error);
  };
  if (command == "click" || command == "dblclick" || command == "rclick" || command == "move") {
    step.kind = command == "click"      ? ScriptStep::Kind::Click
                : command == "dblclick" ? ScriptStep::Kind::DoubleClick
                : command == "rclick"   ? ScriptStep::Kind::RightClick
                                        : ScriptStep::Kind::Move;
    return need(1, (command + " TARGET").c_str()) && target_at(1, step.target);
  }
  if (command == "drag") {
    step.kind = ScriptStep::Kind::Drag;
    return need(2, "drag FROM TO") && target_at(1, step.target) && target_at(2, step.to);
  }
  if (command == "key") {
    step.kind = ScriptStep::Kind::Key;
    return need(1, "key KEY (e.g. key enter, key shift+tab)") && parse_chord(words[1], step.key, error);
  }
  if (command == "type") {
    step.kind = ScriptStep::Kind::Type;
    if (!need(1, "type \"TEXT\"")) return false;
    if (!is_text(words[1])) {
      error = "type takes a text in double quotes";
      return false;
    }
    return ansi_text(1);
  }
  if (command == "select") {
    step.kind = ScriptStep::Kind::Select;
    if (!need(2, "select CONTROL \"ENTRY\" | select CONTROL #INDEX")) return false;
    if (!to_int(words[1], step.target.id)) {
      error = "select needs the id of a drop-down list";
      return false;
    }
    step.target.kind = ScriptTarget::Kind::Control;
    if (is_text(words[2])) return ansi_text(2);
    // The index counts from 0, so #0 is the first entry. "#2" reaches this point as a word because
    // split does not take '#' before a digit for a comment.
    if (words[2].size() > 1 && words[2][0] == '#' && to_int(words[2].substr(1), step.number) && step.number >= 0) {
      step.by_index = true;
      return true;
    }
    error = "the entry is a text in double quotes or #index";
    return false;
  }
  if (command == "wheel") {
    step.kind = ScriptStep::Kind::Wheel;
    // With two arguments the first is the target and the last the notches: "wheel 100 -3" turns
    // three notches over control 100. With one argument the target stays None, and the last word
    // is still the number.
    if (arguments == 2) {
      if (!target_at(1, step.target)) return false;
    } else if (!need(1, "wheel [TARGET] NOTCHES")) {
      return false;
    }
    if (!to_int(words.back(), step.number) || step.number == 0) {
      error = "the notches are a number other than 0 (positive: away from the user)";
      return false;
    }
    return true;
  }
  if (command == "answer") {
    step.kind = ScriptStep::Kind::Answer;
    if (!need(1, "answer ok|cancel|yes|no|abort|retry|ignore")) return false;
    if (!parse_answer(words[1], step.number)) {
      error = "unknown answer '" + words[1] + "'";
      return false;
    }
    return true;
  }
  if (command == "capture") {
    step.kind = ScriptStep::Kind::Capture;
    if (!need(1, "capture FILE.png")) return false;
    // Uses the bytes as written, not the Windows-1252 form, so a file name may hold characters
    // that Windows-1252 lacks. substr(1) drops the quote marker.
    step.text = is_text(words[1]) ? words[1].substr(1) : words[1];
    return true;
  }
  if (command == "wait") {
    step.kind = ScriptStep::Kind::Wait;
    if (!need(1, "wait MILLISECONDS")) return false;
    if (!to_int(words[1], step.number) || step.number < 0) {
      error = "wait takes milliseconds";
      return false;
    }
    return true;
  }
  error = "unknown step '" + words[0] + "'";
  return false;
}

}  // namespace

// Gives the key press that types one character: 'q' is the Q key, 'Q' the same key with Shift, and
// '7' its own key. Characters outside the listed cases, such as '!' or byte E9, travel in
// `character` under VK_PACKET.
KeyChord KeyForCharacter(unsigned char c) {
  KeyChord chord;
  chord.character = c;
  if (c >= 'a' && c <= 'z') {
    chord.virtual_key = static_cast<UINT>(c - 'a' + 'A');
  } else if (c >= 'A' && c <= 'Z') {
    chord.virtual_key = c;
    chord.shift = true;
  } else if (c >= '0' && c <= '9') {
    chord.virtual_key = c;
  } else if (c == ' ') {
    chord.virtual_key = VK_SPACE;
  } else if (c == '\n' || c == '\r') {
    chord.virtual_key = VK_RETURN;
    // Both line-end characters become '\r', the character the Enter key types.
    chord.character = '\r';
  } else if (c == '\t') {
    chord.virtual_key = VK_TAB;
  } else if (c == 0x08) {
    chord.virtual_key = VK_BACK;
  } else {
    chord.virtual_key = VK_PACKET;
  }
  return chord;
}

// All or nothing: an error in any line clears the steps already parsed, so a caller never gets
// half a script. An empty text, or one with only comments, is a valid script without steps.
ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  int line_number = 0;
  size_t start = 0;
  // The <= allows one pass over an empty text or an empty last line. For "a\n" the second pass
  // starts at 2, the size, finds no words and leaves the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Blank and comment lines are counted as well, so the numbers in messages match those of a
    // text editor, starting at 1.
    ++line_number;
    start = end + 1;
    std::vector<std::string> words;
    std::vector<QuotedText> texts;
    std::string error;
    if (!split(line, words, texts, error)) {
      result.error = "line " + std::to_string(line_number) + ": " + error;
      result.steps.clear();
      return result;
    }
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    ScriptStep step{};
    // Kept so that a step that fails while playing can still be reported with its line.
    step.line = line_number;
    if (!parse_line(words, texts, step, error)) {
      result.error = "line " + std::to_string(line_number) + ": " + error;
      result.steps.clear();
      return result;
    }
    result.steps.push_back(std::move(step));
    if (end == text.size()) break;
  }
  return result;
}

}  // namespace zqw::user
