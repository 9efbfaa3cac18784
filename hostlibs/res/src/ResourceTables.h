// The three tables that make up the host's resource module, each kept in its own file.
#pragma once

#include <span>

#include "win/resources.h"

namespace zqwres {
std::span<const ZQW_RESOURCE_ENTRY> string_table();   // strings.cpp
std::span<const ZQW_RESOURCE_ENTRY> bitmap_table();   // bitmaps.cpp
std::span<const ZQW_RESOURCE_ENTRY> dialog_table();   // dialogs.cpp
}  // namespace zqwres
