// The stand-in's win/types.h on Windows: the real API.
#pragma once
#include "win/windows_api.h"
