// The maps behind CWnd::FromHandle and the attaching of objects to new windows.
//
// A permanent object is the one attached to a window by creation, subclassing or Attach. A
// temporary object wraps a window nobody attached; there is one per window, kept while the
// window lives, so a pointer FromHandle gave stays good as long as its window. Temporary
// objects of destroyed windows are freed when no message is being handled.
#pragma once

#include <afxwin.h>

namespace zqw_afx {

CWnd* Permanent(HWND window);
void AddPermanent(HWND window, CWnd* object);
void RemovePermanent(HWND window);
CWnd* Temporary(HWND window);
void PurgeTemporaries();

// Creation with attachment: the object given here is attached to the next window created on
// this thread, before its first message (a WH_CBT hook).
class PendingAttach {
 public:
  explicit PendingAttach(CWnd* object);
  ~PendingAttach();
  PendingAttach(const PendingAttach&) = delete;
  PendingAttach& operator=(const PendingAttach&) = delete;
};

// The message being handled by each object's WindowProc, innermost last.
void PushMessage(const MSG& msg);
void PopMessage();
const MSG* CurrentMessage();

// Nesting of the framework's window procedure.
int EnterProcedure();
int LeaveProcedure();

}  // namespace zqw_afx
