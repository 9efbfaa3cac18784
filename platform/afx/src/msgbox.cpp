// AfxMessageBox over MessageBoxA, with the help context recorded beside the question.
#include "afx/msgbox.h"

#include "afx/CString.h"
#include "afx/resources.h"
#include "win/window.h"

int AfxMessageBox(LPCSTR text, UINT type, UINT help_id) {
#if !defined(_WIN32)
  // The stand-in records the help context with the question; Windows routes it to its help.
  ZqwSetNextMessageBoxHelpId(help_id);
#else
  static_cast<void>(help_id);
#endif
  // Owned by the active window (a dialog that asks), which the box disables while it waits.
  HWND owner = ::GetActiveWindow();
  if (owner) owner = ::GetAncestor(owner, GA_ROOT);
  return MessageBoxA(owner, text ? text : "", AfxGetAppName(), type);
}

int AfxMessageBox(UINT prompt_id, UINT type, UINT help_id) {
  CString prompt;
  if (!prompt.LoadString(prompt_id)) prompt.Format("(missing string %u)", prompt_id);
  return AfxMessageBox(prompt.GetString(), type, help_id == static_cast<UINT>(-1) ? prompt_id : help_id);
}
