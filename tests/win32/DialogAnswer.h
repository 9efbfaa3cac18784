// Answers the next modal window of this thread (a message box or a dialog) while the call that
// shows it is running: a thread timer, which the modal loop dispatches, looks for an enabled,
// visible dialog window of the thread and hands it to the answer once; the answer posts or sends
// what a user's clicks and typing would.
//
//   DialogAnswer answer([](HWND box) { PostMessageA(box, WM_COMMAND, IDYES, 0); });
//   ReviewTags_DeleteForInfo(...);   // the box is shown, answered and closed in here
//   CHECK(answer.answered());
//
// When ZQW_WIN32_GRABS names a folder, the window is first drawn there as <grab name>.bmp.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace winhost {

class DialogAnswer {
 public:
  using Answer = std::function<void(HWND)>;
  explicit DialogAnswer(Answer answer, std::string grab_name = {});
  ~DialogAnswer();
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;

  bool answered() const { return answered_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  void Look();

  Answer answer_;
  std::string grab_name_;
  static constexpr int kTicksBeforeGrab = 20;
  UINT_PTR timer_ = 0;
  int ticks_shown_ = 0;
  bool answered_ = false;
};

// The texts of a window's children, joined by line feeds (the message box's question is one).
std::string ChildTexts(HWND window);

// Presses button `id` of a dialog as a click does (WM_COMMAND with BN_CLICKED from the button).
void PostClick(HWND dialog, int id);

}  // namespace winhost
