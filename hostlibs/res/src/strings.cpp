// The host's string resources.
#include "ResourceTables.h"

namespace zqwres {
std::span<const ZQW_RESOURCE_ENTRY> string_table() { return {}; }
}  // namespace zqwres
