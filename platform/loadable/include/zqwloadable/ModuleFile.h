// Where a loadable module of ours lies: in the folder of our libraries. The name to give
// dlopen for it, from the address of a function of the code that loads it:
// - code in one of our shared libraries: the module's file in that library's own folder
//   (the build tree and an installed tree alike keep them together), a full path;
// - code linked into the program itself: the module's file name alone, which dlopen looks
//   for along the program's own library search path (the folder of our libraries, from
//   $ORIGIN), as the loader found the program's libraries.
#pragma once

#include <string>

namespace zqwloadable {

std::string ModuleFileFor(const void* code, const char* file_name);

}  // namespace zqwloadable
