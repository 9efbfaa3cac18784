/*
 * Reads option values strictly and hands CLI11 text it can store as it is. The Add functions
 * attach a transform that runs before CLI11 converts the value: it returns a message to refuse the
 * text, or rewrites it in place and returns an empty string. Numbers and ids go through
 * ParseDecimal; texts and user codes go through TextFromOutside, with UserCodeFromOutside adding
 * the length and character rules.
 */
#include "Options.h"

#include "zqwtext/Cp1252.h"

namespace zqwcli {
namespace {

std::string in_quotes(std::string_view text) { return "'" + std::string(text) + "'"; }

template <typename T>
CLI::Option* add_integer(CLI::App& command, const std::string& name, T& value, const std::string& description,
                         long long min, long long max) {
  // The validator runs at parse time, after this function has returned, so it captures the limits
  // by value; `value` is bound by reference and must still exist then.
  return command.add_option(name, value, description)
      ->transform(CLI::Validator(
          [min, max](std::string& text) -> std::string {
            std::string error;
            const std::optional<long long> parsed = ParseDecimal(text, min, max, &error);
            if (!parsed) return error;
            text = std::to_string(*parsed);  // what CLI11 then reads is plain decimal
            return {};
          },
          "INTEGER"));
}

}  // namespace

// `error` may be null when the caller words its own message. "-012" passes as follows: the sign is
// taken off, the leading zero dropped, 12 accumulated, and -12 checked against the range.
std::optional<long long> ParseDecimal(std::string_view text, long long min, long long max, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<long long> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  if (text.empty()) return fail("an empty value is not a number");
  std::string_view digits = text;
  const bool negative = digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  // The empty check catches a lone "-", which has no digits left once the sign is removed.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return fail(in_quotes(text) + " is not a decimal integer (digits 0-9, an optional minus sign)");
  const std::string outside = in_quotes(text) + " is outside " + std::to_string(min) + " to " + std::to_string(max);
  const std::size_t first = digits.find_first_not_of('0');
  // Zeros are dropped before digits are counted, so a long run of them cannot make a small number
  // look too large. For "000" nothing is left, and the loop below gives 0.
  const std::string_view significant = first == std::string_view::npos ? std::string_view() : digits.substr(first);
  // Up to 18 digits stay below 10^18, which a long long holds, so neither the accumulation nor the
  // negation can overflow. Longer values are refused before any arithmetic.
  if (significant.size() > 18) return fail(outside);  // every range here lies well inside 10^18
  long long magnitude = 0;
  for (const char c : significant) magnitude = magnitude * 10 + (c - '0');
  const long long value = negative ? -magnitude : magnitude;
  if (value < min || value > max) return fail(outside);
  return value;
}

CLI::Option* AddIntegerOption(CLI::App& command, const std::string& name, int& value, const std::string& description,
                              long long min, long long max) {
  return add_integer(command, name, value, description, min, max);
}

CLI::Option* AddIntegerOption(CLI::App& command, const std::string& name, unsigned& value,
                              const std::string& description, long long min, long long max) {
  return add_integer(command, name, value, description, min, max);
}

CLI::Option* AddIdOption(CLI::App& command, const std::string& name, long& value, const std::string& description) {
  return command.add_option(name, value, description)
      ->transform(CLI::Validator(
          [](std::string& text) -> std::string {
            // The parser's reason is not asked for: bad notation and a value out of range get the
            // same id message.
            const std::optional<long long> parsed = ParseDecimal(text, kIdMin, kIdMax, nullptr);
            if (!parsed)
              return in_quotes(text) + " is not an id: ids are decimal integers from " + std::to_string(kIdMin) +
                     " to " + std::to_string(kIdMax);
            text = std::to_string(*parsed);
            return {};
          },
          "ID"));
}

std::optional<std::string> TextFromOutside(std::string_view utf8, std::string* error) {
  zqw::text::ConversionError why;
  std::optional<std::string> converted = zqw::text::Utf8ToCp1252(utf8, &why);
  // `why` is read only after a failed conversion; on success `error` is left untouched.
  if (!converted && error != nullptr) *error = why.Message();
  return converted;
}

// Every refusal goes through `fail`, which puts `what` and ": " in front of the reason.
// AddUserCodeOption relies on that exact prefix.
std::optional<std::string> UserCodeFromOutside(std::string_view utf8, const std::string& what, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error != nullptr) *error = what + ": " + why;
    return std::nullopt;
  };
  if (utf8.empty()) return fail("a user code has 1 to " + std::to_string(kMaxUserCode) + " characters, not none");
  std::string why;
  std::optional<std::string> code = TextFromOutside(utf8, &why);
  if (!code) return fail(why);
  // The length is checked after conversion, so "é", two bytes in UTF-8, counts as one character.
  // The messages quote the original UTF-8 text, not the converted code.
  if (code->size() > kMaxUserCode)
    return fail(in_quotes(utf8) + " has " + std::to_string(code->size()) + " characters; a user code has at most " +
                std::to_string(kMaxUserCode));
  for (const char c : *code)
    // A bar would come back from the store as a double quote.
    if (zqw::text::IsCp1252Control(static_cast<unsigned char>(c)) || c == '|')
      return fail(in_quotes(utf8) + ": a user code has no control characters and no '|'");
  return code;
}

CLI::Option* AddTextOption(CLI::App& command, const std::string& name, std::string& value,
                           const std::string& description, std::size_t max_characters) {
  return command.add_option(name, value, description)
      ->transform(CLI::Validator(
          [max_characters](std::string& text) -> std::string {
            std::string error;
            std::optional<std::string> converted = TextFromOutside(text, &error);
            if (!converted) return error;
            // The limit applies to the converted text, one byte per character; 0 turns it off.
            // `text` is replaced only once all checks have passed, so the message still shows what
            // was typed.
            if (max_characters != 0 && converted->size() > max_characters)
              return in_quotes(text) + " has " + std::to_string(converted->size()) + " characters, more than " +
                     std::to_string(max_characters);
            text = std::move(*converted);
            return {};
          },
          "TEXT"));
}

CLI::Option* AddUserCodeOption(CLI::App& command, const std::string& name, std::string& value,
                               const std::string& description) {
  return command.add_option(name, value, description)
      ->transform(CLI::Validator(
          [](std::string& text) -> std::string {
            std::string error;
            std::optional<std::string> code = UserCodeFromOutside(text, "", &error);
            // With an empty `what` the error begins with ": ", and those two characters are cut
            // here. Changing the prefix in UserCodeFromOutside means changing this number too.
            if (!code) return error.substr(2);  // CLI11 names the option itself
            text = std::move(*code);
            return {};
          },
          "CODE"));
}

}  // namespace zqwcli
