#include "draw/DrawingLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "user/Dialogs.h"
#include "user/Input.h"
#include "user/MessageBoxes.h"
#include "user/NonClient.h"
#include "user/Painting.h"
#include "user/PrintConfirmation.h"
#include "user/UiState.h"
#include "user/Window.h"

namespace zqw::draw {

namespace {

const WindowSystemCalls kWindowSystem{
    kDrawingInterfaceVersion,
    sizeof(WindowSystemCalls),
    &user::Find,
    &user::RootOf,
    &user::TopLevelWindows,
    &user::SurfaceOf,
    &user::DialogOf,
    &user::HasCloseBox,
    &user::IsMessageBoxWindow,
    &user::TakeQueuedMessageBoxAnswer,
    &user::QueueHasWork,
    &user::Report,
    &user::Ui,
    &user::ConfirmPrintToFile,
};

[[noreturn]] void give_up(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "zqwwin: cannot load the drawing library: %s\n", why.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// The drawing library beside this library's own file (the build tree and an installed tree
// alike keep them in one folder).
std::string library_path() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Drawing), &info) == 0 || info.dli_fname == nullptr)
    give_up("the folder of libzqwwin is not known");
  std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return path + ZQW_DRAWING_LIBRARY_FILE;
}

const DrawingCalls* load() {
  const std::string path = library_path();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    give_up(error ? error : path);
  }
  auto open = reinterpret_cast<OpenDrawingLibraryFunction>(dlsym(library, ZQW_OPEN_DRAWING_LIBRARY));
  if (open == nullptr) give_up(path + " has no " ZQW_OPEN_DRAWING_LIBRARY);
  const DrawingCalls* calls = open(&kWindowSystem);
  if (calls == nullptr || calls->version != kDrawingInterfaceVersion || calls->size != sizeof(DrawingCalls))
    give_up(path + " belongs to another version of libzqwwin");
  // The library stays loaded for the life of the process: windows keep its images, and the
  // objects it made are in use until the end.
  return calls;
}

}  // namespace

const DrawingCalls& Drawing() {
  static const DrawingCalls* const calls = load();
  return *calls;
}

}  // namespace zqw::draw
