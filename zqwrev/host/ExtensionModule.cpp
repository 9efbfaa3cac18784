/*
 * Ties framework registration to an object's lifetime; a null library_ marks a refused module,
 * which the destructor then leaves alone.
 */
#include "host/ExtensionModule.h"

#include <cstdio>
#include <cstdlib>

ExtensionModuleRegistration::ExtensionModuleRegistration(HMODULE module) {
  if (AfxInitExtensionModule(state_, module)) library_ = std::make_unique<CDynLinkLibrary>(state_);
}

ExtensionModuleRegistration::~ExtensionModuleRegistration() {
  if (!library_) return;
  // Unlinked first, because the library object was built from state_.
  library_.reset();
  AfxTermExtensionModule(state_);
}

std::unique_ptr<ExtensionModuleRegistration> RegisterModuleOrRefuseLoad(HMODULE module) {
  auto registration = std::make_unique<ExtensionModuleRegistration>(module);
  if (!registration->registered()) {
    std::fputs("zqwrev: the module could not register with the application framework; it refuses to load\n", stderr);
    // _Exit need not flush streams and runs no destructors.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  return registration;
}
