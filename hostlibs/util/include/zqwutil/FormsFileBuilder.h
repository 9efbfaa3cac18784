// Building the host's forms file from a readable text description.
//
// The description is line based. Blank lines and lines starting with '#' are skipped; every
// other line is a keyword and its values, separated by blanks (leading blanks are allowed):
//
//   header-word <number>            the header word Open returns (default 1)
//   form <code>                     starts a form: its code, 1 to 3 characters, no blanks or '*'
//   title <letter> <text>           a title record for the form in one language (E, F...);
//                                   at most 36 characters
//   description <E|F> <text>        the form's description record: the English title (E, any
//                                   language but French) or the French one (F); at most 36
//   title-from-description <letter>...
//                                   title records that defer to the description record (their
//                                   own key does not match, so the reader takes the title from
//                                   the description); the form needs a description line
//   sort <form code> <group code>   the next entry of the sort list, in display order; the group
//                                   code names the form whose place heads the group. "???" as
//                                   form code stands for every form not listed.
//
// Text is taken as UTF-8 when it is valid UTF-8 and stored in Windows-1252 (a character outside
// it is an error); bytes that are not valid UTF-8 are taken as Windows-1252 as they stand.
//
// The file written: a 116-byte header ("ZQWF", header word at 4, index offset at 8, index size
// at 12), the records in key order, then the sorted index of 12-byte entries. Keys are those
// the review module looks for: a title record under the first four bytes of "%.3s%c" of form
// code and language letter (zero-padded), a description record under the first three of those
// bytes and 'H', the sort list under "TZ0O". The sort list is the text "*" + form code (padded
// to three with blanks) + group code (likewise) per entry, without terminator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zqwutil/Result.h"
#include "zqwutil_export.h"

namespace zqwutil {

struct FormDescription {
  std::string code;
  struct Title {
    char language;
    std::string text;  // Windows-1252
  };
  std::vector<Title> titles;
  std::vector<char> titles_from_description;
  bool has_description = false;
  std::string description_english;  // Windows-1252
  std::string description_french;
};

struct SortListEntry {
  std::string form;   // 1 to 3 characters, or "???"
  std::string group;  // 1 to 3 characters
};

struct FormsDescription {
  std::uint32_t header_word = 1;
  std::vector<FormDescription> forms;
  std::vector<SortListEntry> sort_list;
};

// Reads a description; errors name the line ("line 12: ...").
ZQWUTIL_API Result ParseFormsDescription(std::string_view text, FormsDescription& out);

// The bytes of the forms file; fails on a description the reader could not use (duplicate
// keys, overlong titles, sort entries that would be found at another entry's place...).
ZQWUTIL_API Result BuildFormsFile(const FormsDescription& description, std::string& bytes);

// Builds and writes the file at `path`, replacing it whole or not at all.
ZQWUTIL_API Result WriteFormsFile(const std::string& path, const FormsDescription& description);

// Reads the description file at `description_path` and writes the forms file at `output_path`.
ZQWUTIL_API Result BuildFormsFileFromDescription(const std::string& description_path, const std::string& output_path);

// The forms file's name for a return type code and a year: "ZQ<type>WFO<year mod 100>".
ZQWUTIL_API std::string FormsFileName(int return_type, int year);

// The sample description shipped with the host (hostlibs/util/samples/sample-forms.txt).
ZQWUTIL_API std::string_view SampleFormsDescription();

}  // namespace zqwutil
