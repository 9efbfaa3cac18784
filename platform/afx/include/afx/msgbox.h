// AfxMessageBox: a message box with the application's name as caption, showing a text or a
// string resource found through the chain of resource modules.
#pragma once

#include "zqwafx_export.h"

#include "win/msgbox.h"

ZQWAFX_API int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT help_id = 0);
// help_id (UINT)-1 means "the prompt's own id", as in the framework.
ZQWAFX_API int AfxMessageBox(UINT prompt_id, UINT type = MB_OK, UINT help_id = (UINT)-1);
