// The host's resource module: every string, bitmap and dialog template that the host
// supplies to the module, registered as one resource module.
#pragma once

#include "win/resources.h"
#include "zqwres_export.h"

// The module handle of the host's resources (registered on first use). A host makes it the
// application's resource module with AfxSetResourceHandle.
ZQWRES_API HINSTANCE ZqwHostResources();
