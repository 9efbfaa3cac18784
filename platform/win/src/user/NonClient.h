// The non-client area in the classic look: frame thickness, caption, close box, scroll bars,
// and the default hit test over them. Rectangles are in window coordinates (0,0 = the
// window's top-left corner) unless said otherwise.
#pragma once

#include "user/Window.h"

namespace zqw::user {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kCaptionHeight = 18;
constexpr int kScrollBarSize = 16;
constexpr int kCloseBoxWidth = 16;
constexpr int kCloseBoxHeight = 14;

bool HasCaption(DWORD style);
// The width of the frame around the client area: border, dialog frame or sizing frame, plus
// the client and static edges.
int FrameThickness(DWORD style, DWORD ex_style);
// The client area the default WM_NCCALCSIZE gives a window of `width` x `height`.
RECT DefaultClientRect(const Window* window, int width, int height);
RECT CaptionRect(const Window* window);
RECT CloseBoxRect(const Window* window);
bool HasCloseBox(const Window* window);
// Empty when the bar is not shown.
RECT VerticalBarRect(const Window* window);
RECT HorizontalBarRect(const Window* window);
// The default WM_NCHITTEST for a point in screen coordinates.
LRESULT DefaultHitTest(const Window* window, POINT screen);
// Draws frame, caption, close box and scroll bars through a DC on the whole window.
void PaintNonClient(const Window* window, HDC window_dc, bool close_pressed);

}  // namespace zqw::user
