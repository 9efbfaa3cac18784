// The host's dialog resources.
#include "ResourceTables.h"

namespace zqwres {
std::span<const ZQW_RESOURCE_ENTRY> dialog_table() { return {}; }
}  // namespace zqwres
