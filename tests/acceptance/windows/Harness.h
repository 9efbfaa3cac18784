// What the window checks share: in-memory dialog templates (DialogTemplateWriter.h), a dialog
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

#include "DialogTemplateWriter.h"

namespace wincheck {

using namespace dialog_template;  // the template writer, the control atoms and posted keys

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
  WPARAM init_focus = 0;  // wParam of WM_INITDIALOG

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

inline std::string text_of(HWND window) {
  char buffer[512] = "";
  GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

// Fails (and ends) the run when a case outlives its time: a hang must never block the suite.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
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
