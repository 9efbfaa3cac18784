// The framework classes the module uses, over the platform's Win32 subset.
#pragma once

#include <windows.h>

#include "afx/CString.h"
#include "afx/msgbox.h"
#include "afx/resources.h"
