// One fuzz input for the forms reader: the bytes are a forms file. It is opened the way the
// review list opens it, asked for the sort list, for titles under the keys its own index
// names (and their description keys), and for records at several capacities; the bytes are
// also decoded whole as a form description record. Shared by the libFuzzer target and by
// the test that replays the corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/FormFieldsRdr.h"
#include "dialogs/SortList.h"
#include "dialogs/TaxForms.h"
#include "host/zqwUtil.h"

namespace forms_reader_input {

// A data folder of its own for the whole run: $ZQW_HOME points at it, and the error log is
// /dev/null so a long run does not fill the disk.
// The folder is removed when the process ends.
class FuzzHome {
 public:
  FuzzHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zqw-fuzz-forms.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "support");
    std::error_code ignored;
    std::filesystem::create_symlink("/dev/null", folder_ / "zqw-error.log", ignored);
    setenv("ZQW_HOME", folder_.c_str(), 1);
    ZqwSetTraceFile(nullptr);
  }
  ~FuzzHome() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

inline const std::filesystem::path& Home() {
  static const FuzzHome home;
  return home.folder();
}

inline void Run(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Home() / "support" / "ZQ2WFO25";
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }

  {
    const CFormFieldsRdr whole(data, static_cast<unsigned>(size));
    volatile unsigned char sink = whole.GetFormHeader()[CFormFieldsRdr::kFormHeaderBytes - 1];
    (void)sink;
  }

  CTaxForms forms;
  forms.Open(2, 2025);
  LoadSortList(&forms);
  ReleaseSortList();

  // Keys: fixed ones, and every key the bytes could hold at a 12-byte step from offset 116
  // (where an index usually stands), with the description key of each.
  std::vector<std::string> keys = {"TZ0O", "F10E", "F10F", "F10H", std::string("T1E\0", 4)};
  for (std::size_t at = 116; at + 4 <= size && keys.size() < 64; at += 12) {
    std::string key(reinterpret_cast<const char*>(data + at), 4);
    keys.push_back(key);
    key[3] = 'H';
    keys.push_back(key);
  }
  std::vector<unsigned char> buffer(512);
  for (const std::string& key : keys) {
    const char* title = forms.GetFormTitle(key.c_str());
    std::size_t length = 0;
    while (title[length] != '\0') ++length;
    if (length > CTaxForms::kTitleCharacters) std::abort();  // the result is always short and terminated
    forms.GetRecordSize(key.c_str());
    for (unsigned capacity : {1u, 40u, 512u}) {
      unsigned given = capacity;
      const unsigned read = forms.ReadRecord(key.c_str(), buffer.data(), given);
      if (read > capacity || read != given) std::abort();
    }
  }
  forms.Close();
}

}  // namespace forms_reader_input
