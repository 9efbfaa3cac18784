// Path shortening (shlwapi's PathCompactPathA).
#pragma once

#include "win/gdi.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

extern "C" {
// Shortens `path` (a buffer of MAX_PATH characters) in place to fit `width` pixels in the font
// selected into `dc` (NULL: a screen DC's default font): the longest beginning of the path
// that fits, "...", then the last component with its backslash. A path that fits is left as it
// is (TRUE). When even "...\name" is too wide the buffer holds "...\name" and the result is
// FALSE; FALSE also for a null path.
ZQW_PLATFORM_API BOOL PathCompactPathA(HDC dc, LPSTR path, UINT width);
}
