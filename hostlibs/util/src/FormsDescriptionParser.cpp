// Reading the text description of a forms file (the format is documented in
// zqwutil/FormsFileBuilder.h). Every error names its line.
#include <cstdlib>
#include <optional>
#include <string>

#include "zqwtext/Cp1252.h"
#include "zqwutil/FormsFileBuilder.h"

namespace zqwutil {
namespace {

// A carriage return counts as a blank here, so descriptions with Windows line ends parse the same.
// A text of blanks alone comes back empty.
std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The first blank-separated word of `rest`, removed from it.
std::string_view next_word(std::string_view& rest) {
  rest = trim(rest);
  // For "E  Income tax" the word is "E" and rest becomes "Income tax"; blanks inside the remainder
  // stay. An empty rest gives an empty word, by which callers notice a missing argument.
  size_t end = 0;
  while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
  const std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

// Holds the description being filled and the current line number. A form line opens an entry, and
// title, description and title-from-description lines attach to the newest one, so their order
// matters; sort and header-word lines may stand anywhere. After a failed line the description may
// be half filled.
class Parser {
 public:
  explicit Parser(FormsDescription& out) : out_(out) {}

  Result Line(size_t number, std::string_view line) {
    number_ = number;
    std::string_view rest = trim(line);
    // A # starts a comment only as the first non-blank character; later in a line it belongs to
    // the value.
    if (rest.empty() || rest.front() == '#') return Result::Ok();
    const std::string_view keyword = next_word(rest);
    if (keyword == "header-word") return HeaderWord(rest);
    if (keyword == "form") return Form(rest);
    if (keyword == "title") return Title(rest);
    if (keyword == "description") return Description(rest);
    if (keyword == "title-from-description") return TitlesFromDescription(rest);
    if (keyword == "sort") return Sort(rest);
    return Error("unknown keyword '" + std::string(keyword) + "'");
  }

 private:
  Result Error(const std::string& text) const { return Result::Fail("line " + std::to_string(number_) + ": " + text); }

  Result HeaderWord(std::string_view rest) {
    const std::string value(next_word(rest));
    char* end = nullptr;
    // Base 0 accepts decimal, 0x and leading-zero octal: 0x10 gives 16, 010 gives 8. A minus sign
    // is refused separately because strtoull would negate it into an unsigned value. A number too
    // big even for strtoull comes back as its maximum, which the limit check rejects.
    const unsigned long long word = std::strtoull(value.c_str(), &end, 0);
    if (value.empty() || *end != '\0' || !rest.empty() || value.front() == '-' || word > 0xFFFFFFFFull)
      return Error("header-word takes one number from 0 to 4294967295");
    out_.header_word = static_cast<std::uint32_t>(word);
    return Result::Ok();
  }

  Result Form(std::string_view rest) {
    const std::string_view code = next_word(rest);
    if (code.empty() || !rest.empty()) return Error("form takes one code");
    if (code.size() > 3) return Error("form code '" + std::string(code) + "' is longer than 3 characters");
    if (code.find('*') != std::string_view::npos || code == "\?\?\?")
      return Error("form code '" + std::string(code) + "' may not hold '*' nor be '\?\?\?'");
    out_.forms.push_back(FormDescription{std::string(code), {}, {}, false, {}, {}});
    return Result::Ok();
  }

  Result Language(std::string_view word, char& language) const {
    if (word.size() != 1 || static_cast<unsigned char>(word[0]) < 0x21 || static_cast<unsigned char>(word[0]) > 0x7E)
      return Error("a language is one letter (E, F...), not '" + std::string(word) + "'");
    language = word[0];
    return Result::Ok();
  }

  Result Text(std::string_view raw, std::string& text) const {
    zqw::text::ConversionError why;
    // Converting comes first so that the limit counts the bytes to be stored: é is two bytes in
    // UTF-8 but one in CP1252. The 36 is the width of the title field that BuildFormsFile writes.
    std::optional<std::string> converted = zqw::text::Utf8OrCp1252ToCp1252(raw, &why);
    if (!converted) return Error(why.Message());
    text = std::move(*converted);
    if (text.size() > 36) return Error("a title has at most 36 characters: '" + std::string(raw) + "'");
    if (text.find('\0') != std::string::npos) return Error("a title may not hold a zero byte");
    return Result::Ok();
  }

  Result Title(std::string_view rest) {
    if (out_.forms.empty()) return Error("title before the first form");
    char language = 0;
    if (Result r = Language(next_word(rest), language); !r) return r;
    std::string text;
    if (Result r = Text(rest, text); !r) return r;
    out_.forms.back().titles.push_back({language, std::move(text)});
    return Result::Ok();
  }

  Result Description(std::string_view rest) {
    if (out_.forms.empty()) return Error("description before the first form");
    const std::string_view which = next_word(rest);
    if (which != "E" && which != "F") return Error("description takes E or F, then the title");
    FormDescription& form = out_.forms.back();
    if (Result r = Text(rest, which == "F" ? form.description_french : form.description_english); !r) return r;
    form.has_description = true;
    return Result::Ok();
  }

  Result TitlesFromDescription(std::string_view rest) {
    if (out_.forms.empty()) return Error("title-from-description before the first form");
    if (rest.empty()) return Error("title-from-description takes one or more languages");
    while (!rest.empty()) {
      char language = 0;
      if (Result r = Language(next_word(rest), language); !r) return r;
      out_.forms.back().titles_from_description.push_back(language);
    }
    return Result::Ok();
  }

  Result Sort(std::string_view rest) {
    const std::string_view form = next_word(rest);
    const std::string_view group = next_word(rest);
    if (form.empty() || group.empty() || !rest.empty()) return Error("sort takes a form code and a group code");
    // Only the shape is checked here; whether the group is itself a form code of the sort list is
    // settled in BuildFormsFile, once the whole list is known.
    for (std::string_view code : {form, group})
      if (code.size() > 3 || code.find('*') != std::string_view::npos)
        return Error("sort codes have 1 to 3 characters and no '*': '" + std::string(code) + "'");
    out_.sort_list.push_back({std::string(form), std::string(group)});
    return Result::Ok();
  }

  FormsDescription& out_;
  size_t number_ = 0;
};

}  // namespace

Result ParseFormsDescription(std::string_view text, FormsDescription& out) {
  // Parsed into a local so that out keeps its old value when a line fails.
  FormsDescription parsed;
  Parser parser(parsed);
  size_t number = 0;
  while (!text.empty()) {
    // Without a further line break end is npos and substr takes all that is left. A closing line
    // break leaves text empty, so no extra line is counted.
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (Result r = parser.Line(++number, line); !r) return r;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  out = std::move(parsed);
  return Result::Ok();
}

}  // namespace zqwutil
