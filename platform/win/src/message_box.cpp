// Message boxes as modal windows of the window system, with the log of questions and
// answers and the answers queued for them.
//
// MessageBoxA makes a dialog (text, icon, the buttons of its type) from an empty template and
// lays it out itself once it knows its font: the text wraps at a fixed width, buttons of one
// size sit centred in a row below. It is answered through the input source like any window
// (win/input.h); the log records every question with the answer it got.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "user/Dialogs.h"
#include "user/Input.h"
#include "user/MessageBoxes.h"
#include "user/NonClient.h"
#include "win/dlgtemplate.h"
#include "win/gdi.h"
#include "win/msgbox.h"
#include "win/user.h"

namespace {

struct Record {
  std::string text;
  std::string caption;
  UINT type = 0;
  UINT help_id = 0;
  int answer = 0;
};

struct MessageBoxState {
  std::deque<int> answers;
  std::vector<Record> log;
  UINT next_help_id = 0;
  ZQW_MESSAGE_BOX_RESPONDER responder = nullptr;
};

MessageBoxState& state() {
  static MessageBoxState s;
  return s;
}

struct Button {
  int id;
  const char* caption;
};

std::vector<Button> buttons_of(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

bool has_cancel(UINT type) {
  const UINT kind = type & MB_TYPEMASK;
  return kind == MB_OKCANCEL || kind == MB_YESNOCANCEL || kind == MB_RETRYCANCEL;
}

// What closing the box without choosing gives: Cancel where there is one; OK for OK alone;
// for the boxes that cannot be closed, the answer that does least.
int unanswered_result(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

bool answer_fits_type(int answer, UINT type) {
  for (const Button& b : buttons_of(type))
    if (b.id == answer) return true;
  return false;
}

LPCSTR icon_of(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

struct BoxRequest {
  std::string text;
  UINT type;
};

constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextWidth = 360;
constexpr int kTextId = 0xFFFF;

void lay_out(HWND box, const BoxRequest& request) {
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0));
  const bool icon = icon_of(request.type) != nullptr;

  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  RECT text{0, 0, kTextWidth, 0};
  DrawTextA(dc, request.text.c_str(), static_cast<int>(request.text.size()), &text,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(box, dc);

  const std::vector<Button> buttons = buttons_of(request.type);
  const int count = static_cast<int>(buttons.size());
  const int row_width = count * kButtonWidth + (count - 1) * kButtonGap;
  const int text_left = kMargin + (icon ? kIconSize + kMargin : 0);
  const int text_height = std::max<int>(text.bottom - text.top, 8);
  const int body_height = std::max(text_height, icon ? kIconSize : 0);
  const int width = std::max(text_left + static_cast<int>(text.right - text.left) + kMargin, row_width + 2 * kMargin);
  const int height = kMargin + body_height + kMargin + kButtonHeight + kMargin;

  const int text_top = kMargin + (body_height - text_height) / 2;
  HWND label = CreateWindowExA(
      WS_EX_NOPARENTNOTIFY, "STATIC", request.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, text_left,
      text_top, text.right - text.left, text_height, box, reinterpret_cast<HMENU>(kTextId), nullptr, nullptr);
  if (label && font) SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  int default_index = 0;
  if ((request.type & MB_DEFMASK) == MB_DEFBUTTON2) default_index = 1;
  if ((request.type & MB_DEFMASK) == MB_DEFBUTTON3) default_index = 2;
  if (default_index >= count) default_index = 0;
  int x = (width - row_width) / 2;
  const int y = height - kMargin - kButtonHeight;
  for (int i = 0; i < count; ++i) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                        (i == default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "BUTTON", buttons[static_cast<size_t>(i)].caption, style, x, y,
                                  kButtonWidth, kButtonHeight, box,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(buttons[static_cast<size_t>(i)].id)),
                                  nullptr, nullptr);
    if (button && font) SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    x += kButtonWidth + kButtonGap;
  }

  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(box, GWL_EXSTYLE)));
  const int outer_width = frame.right - frame.left, outer_height = frame.bottom - frame.top;
  RECT area{0, 0, zqw::user::kScreenWidth, zqw::user::kScreenHeight};
  if (HWND owner = GetWindow(box, GW_OWNER); owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
  const int left = std::clamp<int>((area.left + area.right - outer_width) / 2, 0,
                                   std::max(0, zqw::user::kScreenWidth - outer_width));
  const int top = std::clamp<int>((area.top + area.bottom - outer_height) / 2, 0,
                                  std::max(0, zqw::user::kScreenHeight - outer_height));
  SetWindowPos(box, nullptr, left, top, outer_width, outer_height, SWP_NOZORDER | SWP_NOACTIVATE);

  const int default_id = buttons[static_cast<size_t>(default_index)].id;
  SendMessageA(box, DM_SETDEFID, static_cast<WPARAM>(default_id), 0);
  zqw::user::FocusDialogControl(box, GetDlgItem(box, default_id), false);
}

INT_PTR CALLBACK box_procedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* request = reinterpret_cast<BoxRequest*>(lparam);
      SetWindowLongPtrA(box, DWLP_USER, lparam);
      zqw::user::MarkMessageBoxWindow(box, request->type);
      zqw::user::SetWantOfInputResult(box, unanswered_result(request->type));
      lay_out(box, *request);
      return FALSE;  // the focus is on the default button
    }
    case WM_PAINT: {
      auto* request = reinterpret_cast<BoxRequest*>(GetWindowLongPtrA(box, DWLP_USER));
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(box, &ps);
      if (request && icon_of(request->type)) {
        HWND label = GetDlgItem(box, kTextId);
        RECT r{0, 0, 0, 0};
        if (label) {
          GetWindowRect(label, &r);
          POINT p{r.left, (r.top + r.bottom) / 2};
          ScreenToClient(box, &p);
          DrawIcon(dc, kMargin, std::max(kMargin, static_cast<int>(p.y) - kIconSize / 2),
                   LoadIconA(nullptr, icon_of(request->type)));
        }
      }
      EndPaint(box, &ps);
      return TRUE;
    }
    case WM_COMMAND: {
      auto* request = reinterpret_cast<BoxRequest*>(GetWindowLongPtrA(box, DWLP_USER));
      if (request == nullptr) return FALSE;
      const int id = LOWORD(wparam);
      if (answer_fits_type(id, request->type)) {
        EndDialog(box, id);
      } else if (id == IDCANCEL && (request->type & MB_TYPEMASK) == MB_OK) {
        EndDialog(box, IDOK);  // Escape and the close box answer a lone OK button
      }
      // Without a Cancel button, Escape does nothing.
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

namespace zqw::user {

bool TakeQueuedMessageBoxAnswer(int& answer) {
  auto& answers = state().answers;
  if (answers.empty()) return false;
  answer = answers.front();
  answers.pop_front();
  return true;
}

void ClearQueuedMessageBoxAnswers() { state().answers.clear(); }

bool AskMessageBoxResponder(HWND box, int& answer) {
  MessageBoxState& s = state();
  if (s.responder == nullptr) return false;
  auto* request = reinterpret_cast<BoxRequest*>(GetWindowLongPtrA(box, DWLP_USER));
  char caption[256] = "";
  GetWindowTextA(box, caption, sizeof(caption));
  answer = s.responder(request ? request->text.c_str() : "", caption, request ? request->type : 0);
  return true;
}

}  // namespace zqw::user

extern "C" {

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxState& s = state();
  const UINT help_id = s.next_help_id;
  s.next_help_id = 0;
  BoxRequest request{text ? text : "", type};
  const std::string title = caption ? caption : "Error";

  // Boxes without a Cancel button cannot be closed: they have no close box.
  DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG;
  if (has_cancel(type) || (type & MB_TYPEMASK) == MB_OK) style |= WS_SYSMENU;
  const zqw::dlg::Dialog layout{title.c_str(), style, 0, 0, 40, 20, "MS Shell Dlg", 8, {}};
  const std::vector<DWORD> dialog_template = zqw::dlg::BuildAtRunTime(layout);
  if (owner && !IsWindow(owner)) owner = nullptr;
  // The window system's own sources answer a queued answer before the box can be seen, so
  // the box is not made at all: a host's fixed answer costs no window and no drawing (nor
  // the loading of the drawing library). A source of the host's own decides for itself.
  int queued = 0;
  if (!zqw::user::CustomInputSourceSet() && zqw::user::TakeQueuedMessageBoxAnswer(queued)) {
    const int answer = answer_fits_type(queued, type) ? queued : unanswered_result(type);
    s.log.push_back(Record{request.text, title, type, help_id, answer});
    return answer;
  }
  INT_PTR answer = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialog_template.data()), owner,
                                           box_procedure, reinterpret_cast<LPARAM>(&request));
  if (!answer_fits_type(static_cast<int>(answer), type)) answer = unanswered_result(type);
  s.log.push_back(Record{request.text, title, type, help_id, static_cast<int>(answer)});
  return static_cast<int>(answer);
}

void ZqwQueueMessageBoxAnswer(int answer) { state().answers.push_back(answer); }

size_t ZqwMessageBoxCount(void) { return state().log.size(); }

ZQW_MESSAGE_BOX_RECORD ZqwMessageBoxAt(size_t index) {
  const auto& log = state().log;
  if (index >= log.size()) return ZQW_MESSAGE_BOX_RECORD{"", "", 0, 0, 0};
  const Record& r = log[index];
  return ZQW_MESSAGE_BOX_RECORD{r.text.c_str(), r.caption.c_str(), r.type, r.help_id, r.answer};
}

void ZqwClearMessageBoxLog(void) {
  state().log.clear();
  state().answers.clear();
}

void ZqwSetNextMessageBoxHelpId(UINT help_id) { state().next_help_id = help_id; }

void ZqwSetMessageBoxResponder(ZQW_MESSAGE_BOX_RESPONDER responder) { state().responder = responder; }

}  // extern "C"
