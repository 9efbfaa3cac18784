// The module's load and unload: its static initialiser stands for process attach and its
// destruction, when the library is unloaded or the process ends, for process detach.
#include "host/ExtensionModule.h"

namespace {

class ModuleLifetime {
 public:
  ModuleLifetime() : registration_(RegisterModuleOrRefuseLoad(ZqwRegisterCodeModule("zqwrev"))) {}

 private:
  std::unique_ptr<ExtensionModuleRegistration> registration_;
};

const ModuleLifetime module_lifetime;

}  // namespace
