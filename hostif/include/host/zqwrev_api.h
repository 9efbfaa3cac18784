// The export marks of the module and of the host's libraries. The build makes one header of
// marks per shared library (GenerateExportHeader), with the branches each platform needs:
// ZQWREV_API marks what the module exports, ZQWFLAT_API what the host's store library
// exports, ZQWUTIL_API what its utility library exports. Everything unmarked stays inside
// its library.
#pragma once

#include "zqwflat_export.h"
#include "zqwrev_export.h"
#include "zqwutil_export.h"

// The older spelling of a host library's mark, for declarations that do not name their
// library. On Windows the host's libraries are linked into the module's own DLL, so such a
// declaration needs no import there.
#if defined(_WIN32)
#define ZQWHOST_API
#else
#define ZQWHOST_API __attribute__((visibility("default")))
#endif
