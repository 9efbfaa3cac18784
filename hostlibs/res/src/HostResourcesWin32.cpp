// On Windows the host's resources are this DLL's own resources (linked in from the resource
// script that generate.py writes), so the module handle is the DLL's.
#include "zqwres/HostResources.h"

HINSTANCE ZqwHostResources() {
  static const HINSTANCE module = [] {
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&ZqwHostResources), &self);
    return self;
  }();
  return module;
}
