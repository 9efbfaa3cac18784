// IsDialogMessageA: the dialog keyboard interface. Before acting on a key it asks the focus
// control (WM_GETDLGCODE) whether it wants the key itself; Tab and Shift+Tab move through the
// tab stops, the arrows through a group, Escape gives IDCANCEL and Enter the focused push
// button's command, the enabled default button's, or IDOK. Mnemonics ('&' in a label) click a
// button or move to the control after a label. Every other message of the dialog is
// translated and dispatched here.
#include <cctype>

#include "user/Dialogs.h"
#include "user/Window.h"

using namespace zqw::user;

namespace {

UINT code_for(HWND control, const MSG* msg) {
  return control ? static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)))
                 : 0;
}

void send_command(HWND dialog, int id, HWND control) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void on_enter(HWND dialog, HWND focus, UINT code) {
  if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(focus)) {
    send_command(dialog, GetDlgCtrlID(focus), focus);
    return;
  }
  const LRESULT default_id = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(default_id) == DC_HASDEFID) {
    const int id = LOWORD(default_id);
    const HWND button = GetDlgItem(dialog, id);
    if (button && IsWindowEnabled(button)) {
      send_command(dialog, id, button);
      return;
    }
  }
  // The dialogs of this system rely on Enter reaching their OK handler even while the OK
  // button is disabled or hidden: the handler decides whether the dialog closes.
  send_command(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

void on_escape(HWND dialog) {
  const HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  send_command(dialog, IDCANCEL, cancel);
}

// The control whose label has `key` as its mnemonic, in tab order; NULL if none.
HWND mnemonic_owner(HWND dialog, char key) {
  const int wanted = std::tolower(static_cast<unsigned char>(key));
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    char text[256];
    GetWindowTextA(child, text, sizeof(text));
    for (const char* p = text; *p; ++p) {
      if (*p != '&') continue;
      if (p[1] == '&') {
        ++p;
        continue;
      }
      if (p[1] && std::tolower(static_cast<unsigned char>(p[1])) == wanted) return child;
      break;
    }
  }
  return nullptr;
}

bool on_mnemonic(HWND dialog, char key) {
  HWND control = mnemonic_owner(dialog, key);
  if (control == nullptr) return false;
  const UINT code = static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, 0, 0));
  if (code & DLGC_STATIC) {
    // A label gives the focus to the next tab stop after it.
    HWND next = GetNextDlgTabItem(dialog, control, FALSE);
    if (next) FocusDialogControl(dialog, next, true);
    return true;
  }
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    send_command(dialog, GetDlgCtrlID(control), control);
    return true;
  }
  FocusDialogControl(dialog, control, true);
  if (code & DLGC_BUTTON) SendMessageA(control, BM_CLICK, 0, 0);
  return true;
}

}  // namespace

extern "C" {

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (msg == nullptr || Find(dialog) == nullptr) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;

  switch (msg->message) {
    case WM_KEYDOWN: {
      const UINT code = code_for(msg->hwnd, msg);
      if (code & DLGC_WANTMESSAGE) break;
      switch (msg->wParam) {
        case VK_TAB: {
          if (code & DLGC_WANTTAB) break;
          const bool back = GetKeyState(VK_SHIFT) < 0;
          HWND focus = GetFocus();
          HWND next = GetNextDlgTabItem(dialog, focus && IsChild(dialog, focus) ? focus : nullptr, back);
          if (next) FocusDialogControl(dialog, next, true);
          return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND next = GetNextDlgGroupItem(dialog, msg->hwnd, back);
          if (next && next != msg->hwnd) {
            FocusDialogControl(dialog, next, true);
            const UINT next_code = static_cast<UINT>(SendMessageA(next, WM_GETDLGCODE, 0, 0));
            const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(next, GWL_STYLE));
            if ((next_code & DLGC_RADIOBUTTON) && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              SendMessageA(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: on_enter(dialog, msg->hwnd, code); return TRUE;
        case VK_ESCAPE: on_escape(dialog); return TRUE;
        default: break;
      }
      break;
    }
    case WM_CHAR: {
      const UINT code = code_for(msg->hwnd, msg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
      const char key = static_cast<char>(msg->wParam);
      if (key == '\t' || key == '\r' || key == 0x1B) return TRUE;
      if (on_mnemonic(dialog, key)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (on_mnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
      break;
    default: break;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}

}  // extern "C"
