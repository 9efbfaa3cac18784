// The Windows test host: a program linked against the module's DLL and the host libraries as
// a Windows host links them, run under Wine by `ctest --preset win32`. It starts the module
// with a setup record from a fresh data folder, makes zqwres.dll the application's resource
// module, and drives the module's interface on the real API: the review context round trip
// through the SQLite family store, the tag counts, the appearance functions, the host's
// resources, the entry points with their message box and dialog, the note dialog, and the
// host's replacing writes. Each failed check is printed; the exit code is the number failed.
//
//   zqw_win32_host                      every check above
//   zqw_win32_host exchange <family.db> reads the tag a Linux host stored in that family store
//                                       (client 21) and stores one for Linux to read (client 22)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DialogChecks.h"
#include "HostCheck.h"
#include "ResourceChecks.h"
#include "afx/CString.h"
#include "afx/resources.h"
#include "appearance/FieldReview.h"
#include "host/ModuleInit.h"
#include "queries/ReviewTags.h"
#include "store/TaxRev.h"
#include "zqwres/HostResources.h"
#include "zqwutil/DataFolderInit.h"

using winhost::kFamily;
using winhost::kUser;

namespace {

constexpr long kClient = 17;

// A new folder under the Windows temporary folder, with a trailing separator.
std::string FreshFolder() {
  char temporary[MAX_PATH] = {};
  GetTempPathA(sizeof temporary, temporary);
  std::string folder = std::string(temporary) + "zqw-win32-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(GetTickCount()) + "\\";
  return folder;
}

// A tag stored by one context is read back by another, with its note, user and state; a
// second write that changes nothing stores nothing and answers 0.
void ReviewContextRoundTrip() {
  cTaxRev writer;
  CHECK(writer.Initialise(kClient, kFamily, 0, 0, 0, kUser, 0) == 0);
  CHECK(writer.ReadBuffer() == 0);
  CHECK(writer.SetFieldState("F10", 1, 0, 2, 42, 3, Suspect, CString("Montant \xE0 v\xE9rifier")) == 0);
  CHECK(writer.SetFieldState("F10", 1, 0, 2, 43, 3, Checked, CString("")) == 0);
  CHECK(writer.WriteBuffer() == 0);
  CHECK(writer.WriteBuffer() == 0);

  cTaxRev reader;
  CHECK(reader.Initialise(kClient, kFamily, 0, 0, 0, kUser, 0) == 0);
  CHECK(reader.ReadBuffer() == 0);
  eFieldReviewState state = Norm;
  CString note;
  char user[100] = {};
  char date[100] = {};
  CHECK(reader.GetFieldState("F10", 1, 0, 2, 42, 3, &state, &note, user, date) == Suspect);
  CHECK(note == "Montant \xE0 v\xE9rifier");
  CHECK(std::strcmp(user, "ANN") == 0);
  CHECK(date[0] != '\0');
  CHECK(reader.GetFieldState("F10", 1, 0, 2, 43, 3, &state, nullptr, nullptr, nullptr) == Checked);
  CHECK(reader.GetFieldState("F10", 1, 0, 2, 44, 3, &state, nullptr, user, nullptr) == Norm);
  CHECK(user[0] == '\0');
}

// The counts of plan "0" after the round trip, and of a client without any document.
void TagCounts() {
  int needs_review = -1, suspect = -1, error = -1, checked = -1, checked_twice = -1, with_note = -1;
  bool own = false, any = false;
  ReviewTags_CountForInfo(kClient, kFamily, 0, 0, kUser, &needs_review, &suspect, &error, &checked, &checked_twice,
                          &with_note, &own, &any);
  CHECK(needs_review == 0 && suspect == 1 && error == 0 && checked == 1 && checked_twice == 0 && with_note == 1);
  CHECK(own && any);
  ReviewTags_CountForInfo(kClient + 1, kFamily, 0, 0, kUser, &needs_review, &suspect, &error, &checked, &checked_twice,
                          &with_note, &own, &any);
  CHECK(suspect == 0 && checked == 0 && with_note == 0 && !own && !any);
}

// A few answers of the appearance tables, the same on every platform.
void Appearance() {
  CHECK(FieldReview_GetFieldFillColour(Suspect, 0) == 0x00A0FFu);
  CHECK(FieldReview_GetFieldFillColour(CheckedX2, 0) == 0x00B900u);
  CHECK(FieldReview_GetFieldFrameColour(NeedsRev, 1) == 0x00FFFFu);
  CHECK(FieldReview_GetFieldFrameColour(CheckedX2, 2) == 0xFF0000u);
  CHECK(FieldReview_GetFieldFrameColour(Norm, 0) == 0x010101u);
}

// Writing a file again replaces it whole (Windows' rename() would refuse to), and its bytes are
// the ones written (no text-mode translation: the record holds newline bytes).
void RewritingAFile(const std::string& folder) {
  const std::string path = folder + "rewritten.dat";
  zqwutil::SetupFileContents contents;
  contents.footer_code = "QC";
  contents.kept_5042.fill('\n');
  CHECK(zqwutil::WriteSetupFile(path, contents).ok());
  contents.footer_code = "ON";
  CHECK(zqwutil::WriteSetupFile(path, contents).ok());
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  CHECK(file != INVALID_HANDLE_VALUE);
  if (file == INVALID_HANDLE_VALUE) return;
  CHECK(GetFileSize(file, nullptr) == zqwutil::kSetupFileBytes);
  char footer[2] = {};
  DWORD read = 0;
  SetFilePointer(file, 980, nullptr, FILE_BEGIN);
  CHECK(ReadFile(file, footer, sizeof footer, &read, nullptr) && read == 2 && footer[0] == 'O' && footer[1] == 'N');
  CloseHandle(file);
}

// The tag of client 21 that the Linux host stored (form F20, field 5, user LIN), and one for the
// Linux host to read: client 22, with a note in Windows-1252.
void Exchange() {
  cTaxRev reader;
  CHECK(reader.Initialise(21, kFamily, 0, 0, 0, kUser, 0) == 0);
  CHECK(reader.ReadBuffer() == 0);
  eFieldReviewState state = Norm;
  CString note;
  char user[100] = {};
  char date[100] = {};
  const eFieldReviewState found = reader.GetFieldState("F20", 0, 0, 2, 5, 0, &state, &note, user, date);
  if (!CHECK(found == Suspect && note == "written on Linux" && std::strcmp(user, "LIN") == 0 && date[0] != '\0'))
    std::fprintf(stderr, "  client 21: state %d, note \"%s\", user \"%s\"\n", found, note.GetString(), user);

  cTaxRev writer;
  CHECK(writer.Initialise(22, kFamily, 0, 0, 0, kUser, 0) == 0);
  CHECK(writer.ReadBuffer() == 0);
  CHECK(writer.SetFieldState("F20", 0, 0, 2, 5, 0, Checked, CString("written under Wine, \xE9t\xE9")) == 0);
  CHECK(writer.WriteBuffer() == 0);
}

}  // namespace

int main(int argc, char** argv) {
  const bool exchange = argc == 3 && std::strcmp(argv[1], "exchange") == 0;
  if (argc != 1 && !exchange) {
    std::fprintf(stderr, "usage: zqw_win32_host [exchange <family.db>]\n");
    return 100;
  }
  const std::string folder = FreshFolder();
  // The host's data folder, where the family store (unless one is named) and the error log
  // are kept, and the current user, who has every right.
  _putenv_s("ZQW_HOME", folder.c_str());
  _putenv_s("ZQW_USER", kUser);
  if (exchange) _putenv_s("ZQW_STORE", argv[2]);
  zqwutil::DataFolderOptions options;
  options.folder = folder;
  options.user_code = kUser;
  options.user_name = "Ann";
  options.user_password = "pw";
  zqwutil::DataFolderFiles files;
  const zqwutil::Result made = zqwutil::InitDataFolder(options, &files);
  if (!made) {
    std::fprintf(stderr, "cannot make the data folder %s: %s\n", folder.c_str(), made.error().c_str());
    return 100;
  }
  zqwutil::SetupFileSession session;
  if (const zqwutil::Result opened = session.Open(files.setup_file); !opened) {
    std::fprintf(stderr, "cannot open %s: %s\n", files.setup_file.c_str(), opened.error().c_str());
    return 100;
  }
  InitZQWRevDLL(session.record());
  AfxSetResourceHandle(ZqwHostResources());

  if (exchange) {
    Exchange();
  } else {
    ReviewContextRoundTrip();
    TagCounts();
    Appearance();
    winhost::HostResources();
    winhost::ListForInfo(kClient);
    winhost::DeleteForInfo();
    winhost::NoteDialog();
    RewritingAFile(folder);
    const DWORD store = GetFileAttributesA((folder + "family.db").c_str());
    CHECK(store != INVALID_FILE_ATTRIBUTES && (store & FILE_ATTRIBUTE_DIRECTORY) == 0);
  }
  std::printf("%s: %d check(s) failed\n", folder.c_str(), winhost::failures);
  return winhost::failures;
}
