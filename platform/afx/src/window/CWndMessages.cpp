// The framework's window procedure and the message-map search: one dispatch per message,
// the most derived class's table first. Commands and notifications are first offered to the
// control that sent them (reflection), then to the parent's tables.
#include <afxwin.h>

#include "window/WindowMap.h"

using namespace zqw_afx;

namespace {

// Commands and notifications, direct or reflected, must match on code and id range; other messages
// match on number alone. An entry for ids 100 to 110 takes id 105 if the code is equal.
bool matches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id) {
  if (e.message != message) return false;
  const bool routed = message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
                      message == WM_REFLECT_BASE + WM_NOTIFY;
  if (!routed) return true;
  return e.code == code && id >= e.id_first && id <= e.id_last;
}

// Walks from the given map towards the base classes, so a derived entry hides a base entry for the
// same message. An entry with a null invoke ends a table.
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map != nullptr; map = map->base_map ? map->base_map() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->entries; e && e->invoke; ++e)
      if (matches(*e, message, code, id)) return e;
  return nullptr;
}

}  // namespace

namespace zqw_afx {

CWnd* WindowFromHandle(HWND window) { return CWnd::FromHandle(window); }
CDC* DCFromHandle(HDC dc) { return CDC::FromHandle(dc); }
CScrollBar* ScrollBarFromHandle(HWND window) {
  // Only a scroll-bar control the framework knows as one; a window's own bar gives NULL.
  return window ? dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

}  // namespace zqw_afx

// What the window procedure reaches of a CWnd beyond its public members. (A friend struct rather
// than a friend function: a friend redeclaration of the exported procedure would drop its
// import mark on Windows.)
struct zqw_afx_window_access {
  static LRESULT Dispatch(CWnd* object, UINT message, WPARAM wparam, LPARAM lparam) {
    return object->WindowProc(message, wparam, lparam);
  }
  // The last message: the object lets go of the window.
  static void LetGo(CWnd* object) {
    // Detached before PostNcDestroy, so an override finds no window. That call comes last because
    // it may delete the object.
    object->Detach();
    object->m_pfnSuper = nullptr;
    object->PostNcDestroy();
  }
};

// Finds the object attached to the window, runs the message through its WindowProc and cleans up
// afterwards. A window with no object gets the system default.
LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CWnd* object = Permanent(window);
  if (object == nullptr) return ::DefWindowProcA(window, message, wparam, lparam);
  EnterProcedure();
  // Recorded so that Default and GetCurrentMessage can find the message while its handler runs.
  // The matching pop comes straight after the dispatch.
  PushMessage(MSG{window, message, wparam, lparam, 0, POINT{0, 0}});
  const LRESULT result = zqw_afx_window_access::Dispatch(object, message, wparam, lparam);
  PopMessage();
  // The handler may have detached or deleted the object, so the map is asked before the object is
  // used again.
  if (message == WM_NCDESTROY && Permanent(window) == object) zqw_afx_window_access::LetGo(object);
  // Messages nest, and an outer handler may still hold temporary wrappers, so they are purged only
  // when the outermost call leaves.
  if (LeaveProcedure() == 0) PurgeTemporaries();
  return result;
}

// Default processing runs only when no handler took the message.
LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wparam, lparam, &result)) result = DefWindowProc(message, wparam, lparam);
  return result;
}

// Commands and notifications go to their own routing methods; anything else is looked up by
// number, and the zero code and id are ignored. The result is written only if the message was
// handled.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  LRESULT value = 0;
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = OnCommand(wparam, lparam);
  } else if (message == WM_NOTIFY) {
    handled = OnNotify(wparam, lparam, &value);
  } else if (const AFX_MSGMAP_ENTRY* e = find_entry(GetMessageMap(), message, 0, 0)) {
    handled = e->invoke(this, wparam, lparam, &value);
  }
  if (handled && result) *result = value;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
  // The handle is null for menu and accelerator commands, which skip reflection and go straight to
  // this window's table.
  const auto control = reinterpret_cast<HWND>(lparam);
  if (control) {
    LRESULT ignored = 0;
    CWnd* child = Permanent(control);
    // The sending control has first refusal; this window's table is tried only if the control
    // declines.
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wparam, lparam, &ignored)) return TRUE;
  }
  // The high word is the notification code, the low word the command id.
  const AFX_MSGMAP_ENTRY* e = find_entry(GetMessageMap(), WM_COMMAND, HIWORD(wparam), LOWORD(wparam));
  if (e == nullptr) return FALSE;
  LRESULT ignored = 0;
  // An entry that returns FALSE leaves the command unhandled, and WindowProc then passes it to the
  // default.
  return e->invoke(this, wparam, lparam, &ignored);
}

// Same order as OnCommand, with code, id and sender taken from the header. Here the handler's
// result goes back to the sender.
BOOL CWnd::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  if (header == nullptr) return FALSE;
  CWnd* child = Permanent(header->hwndFrom);
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, wparam, lparam, result)) return TRUE;
  const AFX_MSGMAP_ENTRY* e = find_entry(GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  if (e == nullptr) return FALSE;
  return e->invoke(this, wparam, lparam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  return ReflectChildNotify(message, wparam, lparam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  UINT code = 0;
  if (message == WM_COMMAND) {
    code = HIWORD(wparam);
  } else if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header == nullptr) return FALSE;
    code = header->code;
  }
  // Reflected messages are offset by WM_REFLECT_BASE, which keeps a control's entries for its own
  // notifications apart from those for its children. The id is given as 0, so a reflected command
  // or notification entry must have 0 in its range.
  const AFX_MSGMAP_ENTRY* e = find_entry(GetMessageMap(), WM_REFLECT_BASE + message, code, 0);
  if (e == nullptr) return FALSE;
  LRESULT value = 0;
  // A handler returning FALSE hands the message back to the parent, and result is left unchanged.
  if (!e->invoke(this, wparam, lparam, &value)) return FALSE;
  if (result) *result = value;
  return TRUE;
}

// CWnd's own table: owner drawing is offered to the control first.
const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  using ThisClass = CWnd;
  // The second entry, with its null invoke, marks the end of the table for find_entry.
  static const AFX_MSGMAP_ENTRY entries[] = {ON_WM_DRAWITEM(){0, 0, 0, 0, nullptr}};
  // No base map: every search that gets this far ends here.
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
  if (draw) {
    CWnd* control = Permanent(draw->hwndItem);
    LRESULT result = 0;
    // Reflection lets a control draw itself; the parent falls back to Default only if the control
    // is unknown or declines.
    if (control && control != this &&
        control->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(draw->CtlID), reinterpret_cast<LPARAM>(draw), &result))
      return;
  }
  Default();
}

// ---- the default handlers ----
void CWnd::OnPaint() { Default(); }
// These handlers ignore their arguments, because Default resends the recorded message. An override
// that calls its base with changed values still passes on the original ones.
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
// For the colour messages the result is the background brush, so the default's LRESULT is returned
// as one.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

// ---- data exchange ----
namespace zqw_afx {
// Thrown by Fail and caught in UpdateData, so one bad field ends the whole exchange.
struct DataExchangeFailed {};
}  // namespace zqw_afx

// TRUE copies the controls into the members, FALSE the members into the controls. Fields exchanged
// before a failure keep their new values; those after it are not reached.
BOOL CWnd::UpdateData(BOOL save_and_validate) {
  CDataExchange exchange(this, save_and_validate);
  try {
    DoDataExchange(&exchange);
  } catch (const zqw_afx::DataExchangeFailed&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

[[noreturn]] void CDataExchange::Fail() {
  // Focus moves only when saving; a failure while loading is not the user's to correct.
  if (m_hWndLastControl && m_pDlgWnd && m_bSaveAndValidate) {
    // Back to the control, its text selected, so the user can correct it.
    ::SendMessageA(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), TRUE);
    // The range 0 to -1 selects all the text, so typing replaces it.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  // Throwing skips the rest of the calling DDX or DDV routine, including the line that would store
  // the value.
  throw zqw_afx::DataExchangeFailed{};
}
