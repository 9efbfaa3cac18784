// What the window checks share: an in-memory DLGTEMPLATE written word by word, a dialog
// procedure that plays a list of steps (each one posted after the last has been handled, so it
// sees its effect), a log of the WM_COMMAND the dialog hears, and a watchdog that fails a case
// whose loop never returns instead of letting it block the run.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wincheck {

class TemplateWriter {
 public:
  TemplateWriter(DWORD style, short cx, short cy, const char* title) {
    dword(style | DS_SETFONT);
    dword(0);
    count_at_ = words_.size();
    word(0);
    word(0);
    word(0);
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(0);  // menu
    word(0);  // class
    text(title);
    word(8);
    text("MS Shell Dlg");
  }
  TemplateWriter& item(WORD class_atom, const char* caption, WORD id, DWORD style, short x, short y, short cx, short cy,
                       DWORD ex_style = 0) {
    if (words_.size() % 2) word(0);
    style_at_ = words_.size();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(ex_style);
    word(static_cast<WORD>(x));
    word(static_cast<WORD>(y));
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(id);
    word(0xFFFF);
    word(class_atom);
    text(caption);
    word(0);
    ++words_[count_at_];
    return *this;
  }
  // An item created hidden (no WS_VISIBLE).
  TemplateWriter& hidden_item(WORD class_atom, const char* caption, WORD id, DWORD style, short x, short y, short cx,
                              short cy) {
    item(class_atom, caption, id, style, x, y, cx, cy);
    words_[style_at_ + 1] = static_cast<WORD>(words_[style_at_ + 1] & ~(WS_VISIBLE >> 16));
    return *this;
  }
  LPCDLGTEMPLATEA get() {
    aligned_.assign((words_.size() + 1) / 2, 0);
    std::memcpy(aligned_.data(), words_.data(), words_.size() * sizeof(WORD));
    return reinterpret_cast<LPCDLGTEMPLATEA>(aligned_.data());
  }

 private:
  void word(WORD w) { words_.push_back(w); }
  void dword(DWORD d) {
    word(static_cast<WORD>(d & 0xFFFF));
    word(static_cast<WORD>(d >> 16));
  }
  void text(const char* t) {
    for (; *t; ++t) word(static_cast<WORD>(static_cast<unsigned char>(*t)));
    word(0);
  }
  std::vector<WORD> words_;
  std::vector<DWORD> aligned_;
  size_t count_at_ = 0;
  size_t style_at_ = 0;  // where the last item's style double word starts
};

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kCombo = 0x0085;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr UINT kStep = WM_APP + 1;
constexpr INT_PTR kStepsDone = 100;

struct Command {
  int id;
  int code;
  bool has_handle;
};

struct Play;
using Step = std::function<void(HWND dialog, Play& run)>;

struct Play {
  std::vector<Step> steps;
  size_t next = 0;
  std::vector<Command> commands;  // every WM_COMMAND, in order
  bool end_on_cancel = false;     // IDCANCEL ends the dialog (else the steps decide)
  bool init_returns_true = true;
  WPARAM init_focus = 0;          // wParam of WM_INITDIALOG

  bool heard(int id, int code) const {
    for (const auto& c : commands)
      if (c.id == id && c.code == code) return true;
    return false;
  }
  // The commands of buttons (and of the dialog manager in their name), without the edits' and
  // lists' focus notifications.
  std::vector<Command> from_buttons() const {
    std::vector<Command> out;
    for (const auto& c : commands)
      if (c.code == BN_CLICKED && c.id < 10) out.push_back(c);
    return out;
  }
  int count(int id, int code) const {
    int n = 0;
    for (const auto& c : commands) n += (c.id == id && c.code == code);
    return n;
  }
};

inline INT_PTR CALLBACK play(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Play* run = reinterpret_cast<Play*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      run = reinterpret_cast<Play*>(lparam);
      run->init_focus = wparam;
      run->next = 1;
      // Without steps the dialog simply waits for input, as a program's dialog does.
      if (!run->steps.empty()) {
        run->steps[0](dialog, *run);
        PostMessageA(dialog, kStep, 0, 0);
      }
      return run->init_returns_true ? TRUE : FALSE;
    case kStep:
      if (run->next < run->steps.size()) {
        run->steps[run->next++](dialog, *run);
        PostMessageA(dialog, kStep, 0, 0);
      } else {
        EndDialog(dialog, kStepsDone);
      }
      return TRUE;
    case WM_COMMAND:
      run->commands.push_back({LOWORD(wparam), HIWORD(wparam), lparam != 0});
      if (run->end_on_cancel && LOWORD(wparam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default: return FALSE;
  }
}

inline INT_PTR run_dialog(TemplateWriter& writer, Play& run, HWND owner = nullptr) {
  return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), writer.get(), owner, play, reinterpret_cast<LPARAM>(&run));
}

inline void post_key(HWND window, WPARAM key) { PostMessageA(window, WM_KEYDOWN, key, 1); }
inline void post_key_up(HWND window, WPARAM key) { PostMessageA(window, WM_KEYUP, key, 0xC0000001); }
inline void post_char(HWND window, char c) { PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1); }
inline void post_text(HWND window, const char* text) {
  for (; *text; ++text) post_char(window, *text);
}
inline std::string text_of(HWND window) {
  char buffer[512] = "";
  GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

// Fails (and ends) the run when a case outlives its time: a hang must never block the suite.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : thread_([this, limit] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
        std::fprintf(stderr, "watchdog: the case did not finish in %lld s (a loop that never ends)\n",
                     static_cast<long long>(limit.count()));
        std::_Exit(3);
      }
    }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;
};

class WindowCheck : public ::testing::Test {
 protected:
  Watchdog watchdog_{std::chrono::seconds(20)};
};

}  // namespace wincheck
