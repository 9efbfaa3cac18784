// Inside the drawing library: the window system's calls it was opened with.
#pragma once

namespace zqw::draw {

struct WindowSystemCalls;
const WindowSystemCalls& WindowSystem();

}  // namespace zqw::draw
