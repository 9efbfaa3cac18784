// The module's load and unload. On Windows they are the DLL's process attach and detach; on
// the platform's stand-in, which has no DLL entry point, the library's static initialiser
// stands for process attach and its destruction, when the library is unloaded or the process
// ends, for process detach, and the module's handle comes from the stand-in's registry of
// code modules.
#include "host/ExtensionModule.h"

#if defined(_WIN32)

namespace {
std::unique_ptr<ExtensionModuleRegistration> registration;
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    registration = std::make_unique<ExtensionModuleRegistration>(instance);
    return registration->registered() ? TRUE : FALSE;  // a refused attach fails the load
  }
  if (reason == DLL_PROCESS_DETACH) registration.reset();
  return TRUE;
}

#else

namespace {

class ModuleLifetime {
 public:
  ModuleLifetime() : registration_(RegisterModuleOrRefuseLoad(ZqwRegisterCodeModule("zqwrev"))) {}

 private:
  std::unique_ptr<ExtensionModuleRegistration> registration_;
};

const ModuleLifetime module_lifetime;

}  // namespace

#endif
