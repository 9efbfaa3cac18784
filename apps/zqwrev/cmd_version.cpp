// zqwrev version: the program's version text.
#include <cstdio>

#include "Command.h"
#include "host/zqwUtil.h"

namespace zqwcli {
namespace {

CommandAction define_version(CLI::App&) {
  return [](Host&) {
    std::puts("zqwrev 0.1.0");
    return 0;
  };
}

}  // namespace
ZQW_COMMAND_AS(version, "Print the program's version", define_version, UserAccess::None);
}  // namespace zqwcli
