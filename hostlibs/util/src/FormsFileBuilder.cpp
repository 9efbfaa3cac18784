// Building a forms file: records keyed the way the review module looks them up, a sorted
// index, and checks that every record the description asks for can actually be found.
#include "zqwutil/FormsFileBuilder.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "AtomicFile.h"

namespace zqwutil {
namespace {

using Key = std::string;  // always four bytes

constexpr size_t kHeaderBytes = 116;
constexpr size_t kTitleBytes = 36;
constexpr const char* kSortListKey = "TZ0O";

void put_word(std::string& bytes, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// The title key of the module: the first four bytes of "%.3s%c", zero-padded.
Key title_key(const std::string& code, char language) {
  Key key = code.substr(0, 3);
  key += language;
  key.resize(4, '\0');
  return key;
}

Key description_key(const Key& title) { return title.substr(0, 3) + 'H'; }

std::string printable(const Key& key) {
  std::string text;
  for (char c : key) text += c == '\0' ? std::string("\\0") : std::string(1, c);
  return text;
}

std::string title_record(const Key& key, const std::string& title) {
  std::string record = key;
  std::string field = title.substr(0, kTitleBytes);
  field.resize(kTitleBytes, '\0');
  return record + field;
}

// A title record that is not the reader's: its first four bytes differ from every key
// (zeros), so the reader takes the title from the form's description record.
std::string deferring_title_record() { return std::string(4 + kTitleBytes, '\0'); }

// Header of 56 bytes (header length 56, form header block of 156 bytes, no leading entries),
// then the block with the titles at 72 and 108.
std::string description_record(const Key& key, const FormDescription& form) {
  std::string record(56 + 156, '\0');
  std::memcpy(record.data(), key.data(), 4);
  put_word(record, 8, 56);
  put_word(record, 28, 156);
  std::memcpy(record.data() + 56 + 72, form.description_english.data(),
              std::min(form.description_english.size(), kTitleBytes));
  std::memcpy(record.data() + 56 + 108, form.description_french.data(),
              std::min(form.description_french.size(), kTitleBytes));
  return record;
}

std::string padded(const std::string& code) {
  std::string text = code;
  text.resize(3, ' ');
  return text;
}

// The sort list, and the check that the module's search finds each entry at its own place:
// a form code is searched as "*" + its characters (a shorter code matches a longer one that
// comes first), its group as "*" + the three group characters.
Result sort_list(const std::vector<SortListEntry>& entries, std::string& list) {
  list.clear();
  for (const SortListEntry& e : entries) {
    if (!e.form.empty() && e.form[0] >= 'a' && e.form[0] <= 'z')
      return Result::Fail("sort entry '" + e.form + "' begins with a lower-case letter, which no form name can match");
    list += "*" + padded(e.form) + padded(e.group);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string searched = "*" + entries[i].form;
    const size_t found = list.find(searched);
    if (found != i * 7)
      return Result::Fail("sort entry '" + entries[i].form + "' would be found at the place of entry '" +
                          entries[found / 7].form + "'");
    if (list.find("*" + padded(entries[i].group)) == std::string::npos)
      return Result::Fail("group code '" + entries[i].group + "' of sort entry '" + entries[i].form +
                          "' is no form code of the sort list");
  }
  return Result::Ok();
}

}  // namespace

std::string FormsFileName(int return_type, int year) {
  char name[32];
  std::snprintf(name, sizeof name, "ZQ%dWFO%02d", return_type, year % 100);
  return name;
}

Result BuildFormsFile(const FormsDescription& description, std::string& bytes) {
  std::map<Key, std::string> records;  // sorted as the index must be: std::string compares bytes unsigned
  std::map<Key, std::string> owners;
  const auto add = [&](const Key& key, std::string record, const std::string& owner) -> Result {
    auto [it, fresh] = owners.emplace(key, owner);
    if (!fresh && it->second != owner)
      return Result::Fail("records of " + it->second + " and " + owner + " share the key '" + printable(key) + "'");
    if (!fresh && records[key] != record) return Result::Fail(owner + " gives key '" + printable(key) + "' twice");
    records[key] = std::move(record);
    return Result::Ok();
  };

  std::map<std::string, int> codes;
  for (const FormDescription& form : description.forms) {
    const std::string owner = "form " + form.code;
    if (form.code.empty() || form.code.size() > 3) return Result::Fail(owner + ": a form code has 1 to 3 characters");
    if (++codes[form.code] > 1) return Result::Fail(owner + " is described twice");
    for (const auto& title : form.titles) {
      if (title.text.size() > kTitleBytes) return Result::Fail(owner + ": a title has at most 36 characters");
      const Key key = title_key(form.code, title.language);
      if (Result r = add(key, title_record(key, title.text), owner); !r) return r;
    }
    if (!form.titles_from_description.empty() && !form.has_description)
      return Result::Fail(owner + ": title-from-description needs a description line");
    for (char language : form.titles_from_description)
      if (Result r = add(title_key(form.code, language), deferring_title_record(), owner); !r) return r;
    if (form.has_description) {
      if (form.description_english.size() > kTitleBytes || form.description_french.size() > kTitleBytes)
        return Result::Fail(owner + ": a description title has at most 36 characters");
      // The reader derives the description key from the title key, so a code shorter than
      // three characters has one description record per language.
      std::vector<char> languages = {'E', 'F'};
      for (const auto& title : form.titles) languages.push_back(title.language);
      for (char language : form.titles_from_description) languages.push_back(language);
      for (char language : languages) {
        const Key key = description_key(title_key(form.code, language));
        if (Result r = add(key, description_record(key, form), owner); !r) return r;
      }
    }
  }
  if (!description.sort_list.empty()) {
    std::string list;
    if (Result r = sort_list(description.sort_list, list); !r) return r;
    if (Result r = add(kSortListKey, list, "the sort list"); !r) return r;
  }

  bytes.assign(kHeaderBytes, '\0');
  std::memcpy(bytes.data(), "ZQWF", 4);
  std::string index;
  for (const auto& [key, record] : records) {
    if (std::uint64_t{bytes.size()} + record.size() > 0xFFFFFFFFull)
      return Result::Fail("the forms file would exceed 4 GB");
    std::string entry(12, '\0');
    std::memcpy(entry.data(), key.data(), 4);
    put_word(entry, 4, static_cast<std::uint32_t>(bytes.size()));
    put_word(entry, 8, static_cast<std::uint32_t>(record.size()));
    index += entry;
    bytes += record;
  }
  put_word(bytes, 4, description.header_word);
  put_word(bytes, 8, static_cast<std::uint32_t>(bytes.size()));
  put_word(bytes, 12, static_cast<std::uint32_t>(index.size()));
  bytes += index;
  return Result::Ok();
}

Result WriteFormsFile(const std::string& path, const FormsDescription& description) {
  std::string bytes;
  if (Result r = BuildFormsFile(description, bytes); !r) return r;
  return detail::WriteFileAtomically(path, bytes);
}

Result BuildFormsFileFromDescription(const std::string& description_path, const std::string& output_path) {
  std::ifstream in(description_path, std::ios::binary);
  if (!in) return Result::Fail(description_path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  FormsDescription description;
  if (Result r = ParseFormsDescription(text.str(), description); !r)
    return Result::Fail(description_path + ": " + r.error());
  std::string bytes;
  if (Result r = BuildFormsFile(description, bytes); !r) return Result::Fail(description_path + ": " + r.error());
  return detail::WriteFileAtomically(output_path, bytes);
}

}  // namespace zqwutil
