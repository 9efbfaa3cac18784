// Inside the drawing library: the window system's internal functions that the drawing half
// and the X11 display source call, reached through the calls libzqwwin opened the library
// with (libzqwwin exports none of them).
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
