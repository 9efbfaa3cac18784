// Inside the drawing library: the window system's functions that the drawing half and the
// X11 display source call, reached through the calls the window system opened the library
// with. The library so links nothing of ours.
#include "draw/DrawingEntry.h"
#include "draw/DrawingLibrary.h"
#include "user/Dialogs.h"
#include "user/Input.h"
#include "user/MessageBoxes.h"
#include "user/NonClient.h"
#include "user/Painting.h"
#include "user/PrintConfirmation.h"
#include "user/UiState.h"
#include "user/Window.h"

// The exported functions of the window system that the drawing half calls, under their own
// names and kept inside the drawing library (its version script exports only its entry).
#define ZQW_WINDOW_SYSTEM_CALL_FORWARDER(result, name, parameters, arguments) \
  extern "C" result name parameters { return zqw::draw::WindowSystem().name arguments; }
ZQW_WINDOW_SYSTEM_C_CALLS(ZQW_WINDOW_SYSTEM_CALL_FORWARDER)
#undef ZQW_WINDOW_SYSTEM_CALL_FORWARDER

namespace zqw::user {

using draw::WindowSystem;

Window* Find(HWND handle) { return WindowSystem().Find(handle); }
Window* RootOf(Window* window) { return WindowSystem().RootOf(window); }
std::vector<Window*>& TopLevelWindows() { return WindowSystem().TopLevelWindows(); }
draw::WindowImage* SurfaceOf(Window* root) { return WindowSystem().SurfaceOf(root); }
DialogState* DialogOf(HWND dialog) { return WindowSystem().DialogOf(dialog); }
bool HasCloseBox(const Window* window) { return WindowSystem().HasCloseBox(window); }
bool IsMessageBoxWindow(HWND window) { return WindowSystem().IsMessageBoxWindow(window); }
bool TakeQueuedMessageBoxAnswer(int& answer) { return WindowSystem().TakeQueuedMessageBoxAnswer(answer); }
bool QueueHasWork() { return WindowSystem().QueueHasWork(); }
void Report(const std::string& text) { WindowSystem().Report(text); }
UiState& Ui() { return WindowSystem().Ui(); }
bool ConfirmPrintToFile(HWND owner, const std::string& path) { return WindowSystem().ConfirmPrintToFile(owner, path); }

}  // namespace zqw::user
