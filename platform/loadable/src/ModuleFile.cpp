#include "zqwloadable/ModuleFile.h"

#include <dlfcn.h>
#include <link.h>

namespace zqwloadable {

std::string ModuleFileFor(const void* code, const char* file_name) {
  Dl_info info{};
  link_map* object = nullptr;
  if (dladdr1(code, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 || object == nullptr)
    return file_name;
  // The program's own entry in the loader's list has an empty name.
  if (object->l_name == nullptr || object->l_name[0] == '\0') return file_name;
  std::string path = object->l_name;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return file_name;
  return path.substr(0, slash + 1) + file_name;
}

}  // namespace zqwloadable
