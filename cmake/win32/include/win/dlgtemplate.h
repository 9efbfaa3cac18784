// The stand-in's win/dlgtemplate.h on Windows: the real API.
#pragma once
#include "win/windows_api.h"
