// A data folder for the review list as the host sets it up: a setup file and a forms file made
// byte by byte, a security file with users, the host's resources, and the module started with
// InitZQWRevDLL. Review documents are stored in the family store; the list runs modally, played
// by a script, and a derived list records what a person would have seen on the way.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <afxwin.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FormsFileBytes.h"
#include "HeadlessInput.h"
#include "ReviewStoreFixture.h"
#include "ScopedEnv.h"
#include "SetupFileBytes.h"
#include "afx/resources.h"
#include "controls/MarkupListCtrl.h"
#include "dialogs/ReviewList.h"
#include "host/ModuleInit.h"
#include "host/SetupSettings.h"
#include "host/zqwUtil.h"
#include "win/input.h"
#include "zqwres/HostResources.h"
#include "zqwutil/SecurityUsers.h"

namespace reviewlisttest {

inline constexpr int kReturnType = 2;
inline constexpr int kYear = 2025;
inline constexpr int kTemplate = 2025;

// The list with a window on what it did: the go-to and remove-all buttons after opening and
// after each notification of the list, where the dialog stood, and its rows and items.
class ProbedReviewList : public cReviewList {
 public:
  struct Notified {
    UINT code;
    bool go_to_enabled;
  };

  ProbedReviewList() : cReviewList(kTemplate) {}

  bool go_to_visible_at_start = false;
  bool go_to_enabled_at_start = true;
  bool remove_all_enabled_at_start = false;
  CRect window_at_start;
  CRect window_at_end;
  // Points of the window's image (frame included): a free spot of the client area at (4, 150),
  // and a point just inside the Close button's corner.
  POINT free_spot_in_image{};
  POINT close_corner_in_image{};
  std::vector<Notified> notified;

  const TagInfo_t& Row(int i) const { return m_pRows[i]; }
  int ItemCount() const { return m_pList ? m_pList->GetItemCount() : -1; }
  int ItemImage(int i) const { return m_pList->GetItemImage(i); }
  std::string ItemText(int i) const { return m_pList->GetItemText(i).GetString(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_DESTROY) GetWindowRect(&window_at_end);
    const LRESULT result = cReviewList::WindowProc(message, wparam, lparam);
    if (message == WM_INITDIALOG) {
      // The dialog is not shown yet: the button's own visible style tells.
      go_to_visible_at_start = (m_GoToButton.GetStyle() & WS_VISIBLE) != 0;
      go_to_enabled_at_start = m_GoToButton.IsWindowEnabled() != FALSE;
      remove_all_enabled_at_start = m_RemoveAllButton.IsWindowEnabled() != FALSE;
      GetWindowRect(&window_at_start);
      POINT free_spot{4, 150};
      ClientToScreen(&free_spot);
      free_spot_in_image = {free_spot.x - window_at_start.left, free_spot.y - window_at_start.top};
      CRect close;
      m_CancelButton.GetWindowRect(&close);
      close_corner_in_image = {close.left + 3 - window_at_start.left, close.top + 3 - window_at_start.top};
    } else if (message == WM_NOTIFY) {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == 2088) notified.push_back({header->code, m_GoToButton.IsWindowEnabled() != FALSE});
    }
    return result;
  }
};

struct Form {
  std::string name;
  std::string english;
  std::string french;
};

class ReviewListTest : public reviewtest::ReviewStoreTest {
 protected:
  void SetUp() override {
    AfxSetResourceHandle(ZqwHostResources());
    ZqwSetTraceFile(nullptr);
    ZqwClearInputReports();
  }

  void TearDown() override {
    ZqwClearInputScript();
    ZqwSetTraceFile(stdout);
    if (record_.setup_file >= 0) ::close(record_.setup_file);
    record_.setup_file = -1;
  }

  // The setup file and the module's start; the forms file and the users come separately.
  void Start(char language = 'E') {
    if (record_.setup_file >= 0) ::close(record_.setup_file);
    SetupFileBytes setup;
    setup.PutByte(776, kReturnType).PutInt16(2130, kYear).PutByte(1062, static_cast<unsigned char>(language));
    record_.setup_file = setup.WriteAndOpen(home_.file("setup.dat"));
    ASSERT_GE(record_.setup_file, 0);
    const std::string folder = home_.path().string();
    std::fill(std::begin(record_.path_text), std::end(record_.path_text), '\0');
    std::copy(folder.begin(), folder.end(), record_.path_text);
    InitZQWRevDLL(&record_);
  }

  // A forms file with the forms' title records (English 'E' and French 'F' keys) and the sort
  // list; forms without a title get no title record.
  void WriteForms(const std::vector<Form>& forms, const std::string& sort_list) {
    std::vector<forms_bytes::Entry> entries;
    std::map<std::string, bool> keys;
    auto add_title = [&](const std::string& key, const std::string& title) {
      // Forms that share their first three characters share a title record: the first one's.
      if (title.empty() || keys[key]) return;
      keys[key] = true;
      entries.emplace_back(key, forms_bytes::title_record(key, title));
    };
    for (const Form& f : forms) {
      add_title(f.name.substr(0, 3) + "E", f.english);
      add_title(f.name.substr(0, 3) + "F", f.french);
    }
    if (!sort_list.empty()) entries.emplace_back("TZ0O", sort_list);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      std::string ka = a.key, kb = b.key;
      ka.resize(4, '\0');
      kb.resize(4, '\0');
      return ka < kb;
    });
    WriteFileBytes(home_.path() / "support" / "ZQ2WFO25", forms_bytes::forms_file(entries));
  }

  void AddUser(const std::string& code, const std::string& name, unsigned rights = 0xFFFF) {
    const std::string folder = home_.path().string();
    ASSERT_TRUE(zqwutil::CreateSecurityFile(folder).ok());
    ASSERT_TRUE(zqwutil::AddUser(folder, code, name, rights, "pw").ok());
  }

  // Runs the list on the context modally with `script`; the end code.
  INT_PTR Run(ProbedReviewList& list, cTaxRev* context, const std::string& script) {
    PlayInputScript(script);
    CString heading("Heading of the list");
    CString title("Title of the list");
    list.SetData(context, &heading, &title);
    const INT_PTR result = list.DoModal();
    ZqwClearInputScript();
    return result;
  }

  // The reports of the run: script steps not played, loops ended for want of input.
  std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    for (size_t i = 0; i < ZqwInputReportCount(); ++i) reports.emplace_back(ZqwInputReportAt(i));
    return reports;
  }

  // The module keeps the record's address for the rest of the process, so it outlives every
  // test; each test starts the module again with its own folder.
  static inline HostSetupRecord record_;
};

// One stored field of a review document.
struct Tag {
  std::string form;
  int table_instance = 0;
  int field = 1;
  int line = 0;
  std::string state = "Err";
  std::string user = "ann";
  std::string note = "a note";
};

// A document of plan `plan` with the tags, one form element per tag, each in table 1 of
// section 6 (so the line counts).
inline std::string DocumentOf(const std::vector<Tag>& tags, const char* plan = "0") {
  std::string body = std::string("<cli ver=\"2\" id=\"17\"><plan ver=\"") + plan + "\">";
  for (const Tag& t : tags) {
    body += "<form id=\"" + t.form + "\"><table id=\"1\" inst=\"" + std::to_string(t.table_instance) +
            "\" elem=\"6\"><field id=\"" + std::to_string(t.field) + "\" inst=\"" + std::to_string(t.line) +
            "\" state=\"" + t.state + "\"";
    if (!t.user.empty()) body += " user=\"" + t.user + "\" date=\"2026-01-02 03:04:05\"";
    body += ">" + t.note + "</field></table></form>";
  }
  return body + "</plan></cli>";
}

}  // namespace reviewlisttest
