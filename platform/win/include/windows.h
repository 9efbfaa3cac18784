// The Win32 subset this platform stands in for. Code that includes <windows.h> compiles
// over this layer on Linux and over the real API on Windows.
#pragma once

#include "win/gdi.h"
#include "win/imagelist.h"
#include "win/msgbox.h"
#include "win/path.h"
#include "win/print.h"
#include "win/rect.h"
#include "win/resources.h"
#include "win/syscolor.h"
#include "win/types.h"
#include "win/user.h"
