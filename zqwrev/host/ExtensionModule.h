// The module's membership of the application framework: registered as an extension module and
// joined to the framework's chain of resource modules for as long as the library is loaded, so
// the host's resources and the module's dialog classes find each other.
#pragma once

#include <afxwin.h>

#include <memory>

class ExtensionModuleRegistration {
 public:
  // Registers `module`; registered() tells whether the framework accepted it.
  explicit ExtensionModuleRegistration(HMODULE module);
  // Leaves the chain and unregisters.
  ~ExtensionModuleRegistration();
  ExtensionModuleRegistration(const ExtensionModuleRegistration&) = delete;
  ExtensionModuleRegistration& operator=(const ExtensionModuleRegistration&) = delete;

  bool registered() const { return library_ != nullptr; }
  HMODULE module() const { return state_.hModule; }

 private:
  AFX_EXTENSION_MODULE state_;
  std::unique_ptr<CDynLinkLibrary> library_;
};

// The load of the module: registers `module` or refuses the load. A library cannot make its
// own load fail from a static initialiser, so a refused load reports on standard error and
// ends the process, as a load-time-linked library whose entry point fails stops the program
// from starting.
std::unique_ptr<ExtensionModuleRegistration> RegisterModuleOrRefuseLoad(HMODULE module);
