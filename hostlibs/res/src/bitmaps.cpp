// The host's bitmap resources.
#include "ResourceTables.h"

namespace zqwres {
std::span<const ZQW_RESOURCE_ENTRY> bitmap_table() { return {}; }
}  // namespace zqwres
