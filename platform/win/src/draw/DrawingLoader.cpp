/*
 * Loads the drawing library on demand and exchanges function tables with it. The first call of
 * Drawing() finds the library file, opens it, looks up its one entry function and passes it a
 * table of window-system functions; the table that comes back serves every later call. Each side
 * checks the other's version and table size, and a failure at any step ends the process, so
 * callers never see a null table.
 */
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
#include "zqwloadable/ModuleFile.h"

namespace zqw::draw {

namespace {

WindowSystemCalls window_system_calls() {
  WindowSystemCalls calls{};
  calls.version = kDrawingInterfaceVersion;
  calls.size = sizeof(WindowSystemCalls);
#define ZQW_WINDOW_SYSTEM_CALL_ENTRY(result, name, parameters, arguments) calls.name = &::name;
  ZQW_WINDOW_SYSTEM_C_CALLS(ZQW_WINDOW_SYSTEM_CALL_ENTRY)
#undef ZQW_WINDOW_SYSTEM_CALL_ENTRY
  calls.Find = &user::Find;
  calls.RootOf = &user::RootOf;
  calls.TopLevelWindows = &user::TopLevelWindows;
  calls.SurfaceOf = &user::SurfaceOf;
  calls.DialogOf = &user::DialogOf;
  calls.HasCloseBox = &user::HasCloseBox;
  calls.IsMessageBoxWindow = &user::IsMessageBoxWindow;
  calls.TakeQueuedMessageBoxAnswer = &user::TakeQueuedMessageBoxAnswer;
  calls.QueueHasWork = &user::QueueHasWork;
  calls.Report = &user::Report;
  calls.Ui = &user::Ui;
  calls.ConfirmPrintToFile = &user::ConfirmPrintToFile;
  return calls;
}

// _Exit runs no exit handlers or static destructors and need not flush streams, hence the flushes
// by hand; stdout goes first so that earlier output precedes the error line.
[[noreturn]] void give_up(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "zqwwin: cannot load the drawing library: %s\n", why.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// The drawing library in the folder of our libraries.
std::string library_path() {
  return zqwloadable::ModuleFileFor(reinterpret_cast<const void*>(&Drawing), ZQW_DRAWING_LIBRARY_FILE);
}

const DrawingCalls* load() {
  const std::string path = library_path();
  // RTLD_NOW makes an unresolved function fail here, with a message, instead of in the middle of
  // drawing. RTLD_LOCAL keeps the library's symbols out of the global lookup, as both libraries
  // define functions of the same names.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    give_up(error ? error : path);
  }
  auto open = reinterpret_cast<OpenDrawingLibraryFunction>(dlsym(library, ZQW_OPEN_DRAWING_LIBRARY));
  if (open == nullptr) give_up(path + " has no " ZQW_OPEN_DRAWING_LIBRARY);
  // Kept by the drawing library for the life of the process.
  static const WindowSystemCalls window_system = window_system_calls();
  const DrawingCalls* calls = open(&window_system);
  if (calls == nullptr || calls->version != kDrawingInterfaceVersion || calls->size != sizeof(DrawingCalls))
    give_up(path + " belongs to another version of libzqwwin");
  // The library stays loaded for the life of the process: windows keep its images, and the
  // objects it made are in use until the end.
  return calls;
}

}  // namespace

const DrawingCalls& Drawing() {
  // The static initialiser runs load once, even when several threads arrive together. Nothing
  // inside load may call Drawing(), since re-entering the initialiser is undefined; library_path
  // only takes its address.
  static const DrawingCalls* const calls = load();
  return *calls;
}

}  // namespace zqw::draw
