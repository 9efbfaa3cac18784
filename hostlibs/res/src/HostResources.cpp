// Joins the string, bitmap and dialog tables into the host's one resource module.
#include "zqwres/HostResources.h"

#include <vector>

#include "ResourceTables.h"

HINSTANCE ZqwHostResources() {
  static const HINSTANCE module = [] {
    static std::vector<ZQW_RESOURCE_ENTRY> all;
    for (auto table : {zqwres::string_table(), zqwres::bitmap_table(), zqwres::dialog_table()})
      all.insert(all.end(), table.begin(), table.end());
    return ZqwRegisterResourceModule("host resources", all.data(), all.size());
  }();
  return module;
}
