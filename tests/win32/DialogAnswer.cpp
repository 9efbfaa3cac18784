/*
 * Polls from a thread timer for a modal window and passes it to a stored callback, so a test can
 * answer a call that blocks. The constructor registers the object in a file-wide pointer and
 * starts the timer; the blocked call's own message loop then dispatches the ticks to Look. The
 * object must therefore exist before that call, on the same thread. If a grab is wanted, Look
 * first waits some ticks and saves a picture of the window.
 */
#include "DialogAnswer.h"

#include <cstdio>
#include <cstdlib>

namespace winhost {
namespace {

// The one answer waiting; a thread timer's procedure has no context of its own.
DialogAnswer* waiting = nullptr;

BOOL CALLBACK KeepModalWindow(HWND window, LPARAM out) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  // TRUE continues the enumeration. A dialog that owns an open modal window is normally disabled,
  // so the enabled test picks the innermost one.
  if (std::string(name) != "#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  *reinterpret_cast<HWND*>(out) = window;
  return FALSE;
}

HWND ModalWindowOfThisThread() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), KeepModalWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK AddText(HWND child, LPARAM out) {
  char text[1024] = {};
  GetWindowTextA(child, text, sizeof text);
  *reinterpret_cast<std::string*>(out) += std::string(text) + "\n";
  return TRUE;
}

// The window as it is on the screen, frame and caption included, as a 24-bit BMP file.
void Grab(HWND window, const std::string& path) {
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height means bottom-up rows, the order a BMP file uses, so the bits can be written
  // unchanged.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GDI may batch drawing; the flush completes the copy before the bits are read directly.
  GdiFlush();
  // Rows are padded to a multiple of four bytes: width 5 gives 15 + 3 = 18, masked to 16.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD size = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, size, 1, out);
    std::fclose(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace

DialogAnswer::DialogAnswer(Answer answer, std::string grab_name)
    : answer_(std::move(answer)), grab_name_(std::move(grab_name)) {
  waiting = this;
  timer_ = SetTimer(nullptr, 0, 50, &DialogAnswer::OnTimer);
}

DialogAnswer::~DialogAnswer() {
  if (timer_ != 0) KillTimer(nullptr, timer_);
  // A later object may have taken the pointer over, and it must keep it.
  if (waiting == this) waiting = nullptr;
}

void CALLBACK DialogAnswer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (waiting != nullptr) waiting->Look();
}

void DialogAnswer::Look() {
  if (answered_) return;
  const HWND window = ModalWindowOfThisThread();
  if (window == nullptr) return;
  const char* folder = std::getenv("ZQW_WIN32_GRABS");
  if (folder != nullptr && *folder != '\0' && !grab_name_.empty()) {
    // The display shows the window's controls some ticks after it was first seen.
    if (++ticks_shown_ < kTicksBeforeGrab) return;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Grab(window, std::string(folder) + "\\" + grab_name_ + ".bmp");
  }
  // Marked and stopped before the callback runs: if that dispatches messages, another tick cannot
  // answer twice.
  answered_ = true;
  KillTimer(nullptr, timer_);
  timer_ = 0;
  answer_(window);
}

std::string ChildTexts(HWND window) {
  std::string texts;
  EnumChildWindows(window, AddText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

void PostClick(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace winhost
