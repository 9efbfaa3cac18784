// How the command line reads the values a person gives: the one set of rules every command
// uses, so that a number, an id, a text or a user code means the same thing everywhere.
//
// - Integers are decimal only: an optional minus sign, then the digits 0-9 (leading zeros
//   count for nothing: 012 is twelve). No other notation (0x10, +5, 1e3, 1_000, blanks) and no
//   empty value is taken; a value outside the option's range is refused, never cut.
// - Client and family ids are 32-bit signed, as the host's calls take them.
// - Texts arrive as UTF-8 and are kept as Windows-1252, the module's and the store's code page;
//   a character Windows-1252 lacks is refused by name, never replaced. Lengths count
//   Windows-1252 characters (one byte each).
// - User codes are texts of 1 to 5 characters.
// Each refusal is a CLI::ValidationError naming the option, so it reaches the person as one line
// with exit code 2.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zqwcli {

inline constexpr long long kIdMin = INT32_MIN;
inline constexpr long long kIdMax = INT32_MAX;
inline constexpr std::size_t kMaxUserCode = 5;

// The value of a decimal integer within [min, max] (both within +-10^18); nullopt with `error`
// (a sentence about the text) otherwise.
std::optional<long long> ParseDecimal(std::string_view text, long long min, long long max, std::string* error);

// An integer option of `value`'s type, read by ParseDecimal within [min, max] (by default the
// whole range of a 32-bit int).
CLI::Option* AddIntegerOption(CLI::App& command, const std::string& name, int& value, const std::string& description,
                              long long min = INT32_MIN, long long max = INT32_MAX);
CLI::Option* AddIntegerOption(CLI::App& command, const std::string& name, unsigned& value,
                              const std::string& description, long long min = 0, long long max = UINT32_MAX);
// A client or family id: 32-bit signed, the same message in every command.
CLI::Option* AddIdOption(CLI::App& command, const std::string& name, long& value, const std::string& description);

// A text option (or positional), kept in `value` as Windows-1252. max_characters 0: no limit.
CLI::Option* AddTextOption(CLI::App& command, const std::string& name, std::string& value,
                           const std::string& description, std::size_t max_characters = 0);
// A user code: 1 to 5 characters.
CLI::Option* AddUserCodeOption(CLI::App& command, const std::string& name, std::string& value,
                               const std::string& description);

// The Windows-1252 form of a text from outside (an argument, a setting, a line typed at the
// terminal); nullopt with `error` naming the first character it cannot hold.
std::optional<std::string> TextFromOutside(std::string_view utf8, std::string* error);
// A user code from outside: converted and checked (1 to 5 characters); `what` names where it
// came from in the error ("--user", "ZQW_USER"...).
std::optional<std::string> UserCodeFromOutside(std::string_view utf8, const std::string& what, std::string* error);

}  // namespace zqwcli
