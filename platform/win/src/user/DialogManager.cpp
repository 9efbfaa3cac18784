// Dialogs: made from templates, run modally in a nested message loop, with the default dialog
// procedure. Dialog units become pixels through the base units of the template's font:
// x * base_x / 4 and y * base_y / 8, base_x being the average width of the letters and base_y
// the font's height.
#include <algorithm>
#include <cstring>

#include "user/Controls.h"
#include "user/DialogTemplate.h"
#include "user/Dialogs.h"
#include "user/Input.h"
#include "user/NonClient.h"
#include "user/UiState.h"
#include "win/gdi.h"
#include "win/rect.h"
#include "win/resources.h"
#include "win/syscolor.h"

namespace zqw::user {

namespace {

// Measures the 52 letters together and halves with rounding: an extent of 338 pixels gives 338 /
// 26 = 13, then (13 + 1) / 2 = 7 for a true average of 6.5. Both units are kept at 1 or more, so
// scaling by them can't collapse every coordinate to zero. A null font measures the system font.
void base_units_of(HFONT font, int& base_x, int& base_y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  SIZE size{};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (GetTextMetricsA(dc, &tm) && GetTextExtentPoint32A(dc, kLetters, 52, &size)) {
    base_x = std::max(1, static_cast<int>((size.cx / 26 + 1) / 2));
    base_y = std::max(1, static_cast<int>(tm.tmHeight));
  } else {
    base_x = 6;
    base_y = 13;
  }
  // The font has to leave the DC before the DC is deleted, since the caller goes on to use the
  // font and may delete it later.
  SelectObject(dc, old);
  DeleteDC(dc);
}

// Null means the template names no font: the dialog is then measured with the system font and no
// WM_SETFONT goes out. The result may be a stock object or a newly created font, and create_dialog
// records in owns_font which of the two it must delete.
HFONT font_of(const DialogSpec& layout) {
  if (!layout.has_font) return nullptr;
  LOGFONTA lf{};
  // 0x7FFF asks for the message-box font: the default GUI font stands in.
  if (layout.point_size == 0x7FFF) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // A negative height asks for the character height without internal leading. At 96 dots per inch,
  // 8 points give 8 * 96 / 72 = 10.67, rounded to 11, so lfHeight is -11.
  lf.lfHeight = -MulDiv(layout.point_size, 96, 72);
  lf.lfWeight = layout.weight ? layout.weight : FW_NORMAL;
  lf.lfItalic = layout.italic;
  lf.lfCharSet = layout.charset;
  // A longer face name is cut to LF_FACESIZE - 1 bytes; the zeroed LOGFONTA supplies the
  // terminator.
  const size_t length = std::min(layout.face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::memcpy(lf.lfFaceName, layout.face.data(), length);
  return CreateFontIndirectA(&lf);
}

// The size is scaled apart from the position, so controls with equal cx get equal pixel widths
// wherever they stand. With base_x 6, x = 1 and cx = 1 give left 2 and right 2 + 2 = 4, while
// MapDialogRect, which scales the edges themselves, would put the right edge 2 at 3.
RECT to_pixels(const DialogState& d, short x, short y, short cx, short cy) {
  const int left = MulDiv(x, d.base_x, 4), top = MulDiv(y, d.base_y, 8);
  return RECT{left, top, left + MulDiv(cx, d.base_x, 4), top + MulDiv(cy, d.base_y, 8)};
}

// Looks at the window's own style bits and not at its ancestors. That matters while a dialog is
// being built: it is still hidden then, and a test of real visibility would reject all its
// controls.
bool own_visible_enabled(const Window* w) { return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED); }

// The controls of the dialog in tab order, descending into WS_EX_CONTROLPARENT children.
void tab_order(Window* parent, std::vector<Window*>& out) {
  // A container comes before its own children in the list. The children of a hidden or disabled
  // container are left out, so the focus can't move into them.
  for (Window* child : parent->children) {
    out.push_back(child);
    if ((child->ex_style & WS_EX_CONTROLPARENT) && own_visible_enabled(child)) tab_order(child, out);
  }
}

// The entry of `list` that is `control` or one of its ancestors.
int index_in(const std::vector<Window*>& list, Window* control) {
  // The climb covers a focus window nested inside a control, such as the edit field of a combo
  // box, which isn't in the list itself. It ends at the first window that isn't a child, and -1
  // then tells the caller there is no current position.
  for (Window* w = control; w; w = w->IsChild() ? w->parent : nullptr) {
    auto it = std::find(list.begin(), list.end(), w);
    if (it != list.end()) return static_cast<int>(it - list.begin());
  }
  return -1;
}

// For these messages the dialog procedure's return value is itself the answer (a brush, a
// comparison, an index), so DefDlgProcA hands it back instead of reading DWLP_MSGRESULT.
bool special_result(UINT message) {
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
         message == 0x0039 /* WM_COMPAREITEM */ || message == 0x002E /* WM_VKEYTOITEM */ ||
         message == 0x002F /* WM_CHARTOITEM */ || message == 0x0037 /* WM_QUERYDRAGICON */;
}

UINT dialog_code(HWND control) { return static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, 0, 0)); }

// Changes the button type bits and keeps the rest of the style. Null, controls that aren't push
// buttons and buttons already in the wanted state are left alone, so callers may pass whatever
// GetDlgItem returned and no needless repaint follows.
void restyle_button(HWND button, bool as_default) {
  if (button == nullptr) return;
  const UINT code = dialog_code(button);
  if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return;
  const bool is_default = (code & DLGC_DEFPUSHBUTTON) != 0;
  if (is_default == as_default) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE));
  const DWORD type = as_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  SendMessageA(button, BM_SETSTYLE, (style & ~static_cast<DWORD>(BS_TYPEMASK)) | type, TRUE);
}

void set_default_id(HWND dialog, DialogState& d, UINT id) {
  if (d.default_id != id) {
    // The old default must lose its look while default_id still names it.
    restyle_button(GetDlgItem(dialog, static_cast<int>(d.default_id)), false);
    d.default_id = id;
  }
  // While another push button has the focus and is drawn as the default, the new one isn't
  // highlighted yet; FocusDialogControl does that once the focus moves to something other than a
  // push button.
  if (d.temporary_default == nullptr) restyle_button(GetDlgItem(dialog, static_cast<int>(id)), true);
}

// A focus outside the dialog leaves the earlier saved control in place.
void save_focus(HWND dialog, DialogState& d) {
  const HWND focus = GetFocus();
  if (focus && IsChild(dialog, focus)) d.saved_focus = focus;
}

void restore_focus(HWND dialog, DialogState& d) {
  // The saved control may have been destroyed, moved, hidden or disabled since it was saved, so it
  // is looked up and checked again. If it no longer serves, the first tab stop takes the focus, or
  // failing that the first child.
  Window* saved = Find(d.saved_focus);
  if (saved && IsChild(dialog, saved->handle) && IsEnabledChain(saved) && (saved->style & WS_VISIBLE)) {
    SetFocus(saved->handle);
    return;
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (first == nullptr) first = GetWindow(dialog, GW_CHILD);
  if (first) FocusDialogControl(dialog, first, true);
}

// Builds the window hidden, attaches the dialog state, creates the controls, sends WM_INITDIALOG
// and then sets the focus. Messages sent on the way can run handlers that destroy the dialog,
// which is why it is looked up again between steps; null is returned if it has gone. A modal
// dialog comes back still hidden, for run_modal to show.
HWND create_dialog(HINSTANCE instance, const DialogSpec& layout, HWND owner, DLGPROC procedure, LPARAM param,
                   bool modal) {
  auto state = std::make_unique<DialogState>();
  state->font = font_of(layout);
  state->owns_font = layout.has_font && layout.point_size != 0x7FFF && state->font != nullptr;
  base_units_of(state->font, state->base_x, state->base_y);
  state->modal = modal;
  state->send_idle = !(layout.style & DS_NOIDLEMSG);

  DWORD style = layout.style;
  DWORD ex_style = layout.ex_style;
  if (style & DS_MODALFRAME) ex_style |= WS_EX_DLGMODALFRAME;
  // A modal dialog must be a top-level window: without WS_CHILD the owner passed to
  // CreateWindowExA is an owner and not a parent, and the placement below works in screen
  // coordinates.
  if (modal) style &= ~static_cast<DWORD>(WS_CHILD);
  // The template gives the size of the client area, so the frame and caption are added around it.
  RECT rect = to_pixels(*state, 0, 0, layout.cx, layout.cy);
  AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;

  Window* owner_window = Find(owner);
  POINT origin{MulDiv(layout.x, state->base_x, 4), MulDiv(layout.y, state->base_y, 8)};
  if (!(style & WS_CHILD)) {
    if (style & DS_CENTER) {
      RECT area{0, 0, kScreenWidth, kScreenHeight};
      if (owner_window && IsShownOnScreen(RootOf(owner_window))) GetWindowRect(RootOf(owner_window)->handle, &area);
      // With an owner from 100 to 500 and a width of 200, left is (100 + 500 - 200) / 2 = 200,
      // which leaves 100 pixels on either side.
      origin = POINT{(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
    } else if (style & DS_CENTERMOUSE) {
      origin = POINT{Ui().cursor.x - width / 2, Ui().cursor.y - height / 2};
    } else if (owner_window && !(style & DS_ABSALIGN)) {
      ClientToScreen(owner, &origin);
    }
    // The inner max keeps the upper bound from falling below 0 when the dialog is larger than the
    // screen; std::clamp requires ordered bounds. Such a dialog starts at 0.
    origin.x = std::clamp<LONG>(origin.x, 0, std::max(0, kScreenWidth - width));
    origin.y = std::clamp<LONG>(origin.y, 0, std::max(0, kScreenHeight - height));
  }

  std::string class_name = layout.window_class.name;
  LPCSTR window_class = WC_DIALOG;
  if (layout.window_class.ordinal) window_class = MAKEINTATOM(layout.window_class.ordinal);
  else if (!class_name.empty()) window_class = class_name.c_str();

  const HWND dialog =
      CreateWindowExA(ex_style, window_class, layout.title.c_str(), style & ~static_cast<DWORD>(WS_VISIBLE), origin.x,
                      origin.y, width, height, owner, nullptr, instance, reinterpret_cast<LPVOID>(param));
  Window* w = Find(dialog);
  if (w == nullptr) {
    // The font is deleted by hand here because no window has taken over the state. After the move
    // below, DefDlgProcA deletes it on WM_NCDESTROY.
    if (state->owns_font) DeleteObject(state->font);
    return nullptr;
  }
  // The reference is taken before the move and stays good after it, as the heap object itself
  // doesn't move. It lasts as long as the window does.
  DialogState& d = *state;
  // Messages sent during CreateWindowExA came before this point, so DefDlgProcA found no state and
  // the dialog procedure didn't see them.
  w->dialog = std::move(state);
  if (w->extra.size() >= static_cast<size_t>(DWLP_USER) + sizeof(LONG_PTR))
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
  else return DestroyWindow(dialog), nullptr;  // a template class without room for the dialog's data

  if (d.font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
  for (const DialogItemSpec& item : layout.items) {
    // Creating the previous control may have run code that destroyed the dialog, and d with it.
    if (Find(dialog) == nullptr) return nullptr;
    std::string item_class =
        item.window_class.ordinal ? PredefinedClassName(item.window_class.ordinal) : item.window_class.name;
    const RECT r = to_pixels(d, item.x, item.y, item.cx, item.cy);
    const HWND control = CreateWindowExA(
        item.ex_style | WS_EX_NOPARENTNOTIFY, item_class.c_str(), item.title.ordinal ? "" : item.title.name.c_str(),
        (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP), r.left, r.top, r.right - r.left, r.bottom - r.top,
        dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
        item.creation_data.empty() ? nullptr : const_cast<BYTE*>(item.creation_data.data()));
    if (control == nullptr) {
      // With DS_NOFAILCREATE the dialog goes on without the control; otherwise one failed control
      // brings down the whole dialog.
      if (layout.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dialog);
      return nullptr;
    }
    if (d.font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
    // The first default push button in template order wins. Id 0 stands for no default, so a
    // button with that id doesn't end the search.
    if (d.default_id == 0 && (dialog_code(control) & DLGC_DEFPUSHBUTTON)) d.default_id = item.id;
  }
  if (Find(dialog) == nullptr) return nullptr;

  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // A nonzero answer asks for the focus to be set here; zero means the procedure has placed it
  // itself.
  const LRESULT set_focus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  Window* after = Find(dialog);
  if (after == nullptr) return nullptr;
  if (set_focus && !after->dialog->ended) {
    // The handler may have destroyed the proposed control, or there may have been none before it
    // ran, so the tab stops are searched again.
    if (!IsWindow(first)) first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (first == nullptr) first = GetWindow(dialog, GW_CHILD);
    if (first) FocusDialogControl(dialog, first, true);
  }
  if (!modal && (layout.style & WS_VISIBLE) && Find(dialog) && !after->dialog->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  return Find(dialog) ? dialog : nullptr;
}

// A missing resource gives nullopt silently, while a damaged one is also reported. The resource
// size bounds the parsing.
std::optional<DialogSpec> template_of(HINSTANCE instance, LPCSTR name) {
  HRSRC found = FindResourceA(instance, name, RT_DIALOG);
  if (found == nullptr) return std::nullopt;
  const void* data = LockResource(LoadResource(instance, found));
  std::string error;
  auto layout = ParseDialogTemplate(data, SizeofResource(instance, found), &error);
  if (!layout) Report("dialog template " + std::to_string(reinterpret_cast<ULONG_PTR>(name)) + " is damaged: " + error);
  return layout;
}

std::string result_name(INT_PTR result) {
  switch (result) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return std::to_string(result);
  }
}

// Cancels a modal dialog whose loop found no more input, as the Escape key would, and makes
// sure it ends.
void end_for_want_of_input(HWND dialog) {
  Window* w = Find(dialog);
  if (w == nullptr) return;
  DialogState& d = *w->dialog;
  // The result and the report text are taken before the command is sent, because its handler may
  // destroy the window and the state.
  const INT_PTR result = d.want_of_input_result;
  const std::string what = d.message_box ? "message box" : "dialog";
  Report("input ran out while the " + what + " \"" + w->text + "\" waited: it was ended with " + result_name(result));
  // The dialog hears the command of its ending (IDCANCEL, as from Escape, unless it chose
  // another), so that its own handler runs.
  const int id = static_cast<int>(result);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  // Whatever that posted runs, but no more input is asked for.
  for (int guard = 0; guard < 10000; ++guard) {
    Window* now = Find(dialog);
    if (now == nullptr || now->dialog->ended) return;
    MSG msg;
    if (!FetchMessage(msg, nullptr, 0, 0, true)) break;
    // The quit request is put back for the outer loop, and leaving this loop leads to the forced
    // end below.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // Reached with the dialog still open if its handler ignored the command. Ending it here lets
  // run_modal leave its loop instead of asking for input again.
  if (Window* now = Find(dialog); now && !now->dialog->ended) EndDialog(dialog, result);
}

// Returns the value given to EndDialog, or -1 if the window was destroyed before its state could
// be read. The window is destroyed here, so the handle is dead once this returns.
INT_PTR run_modal(HWND dialog, HWND owner) {
  Window* w = Find(dialog);
  if (w == nullptr) return -1;
  bool owner_was_enabled = false;
  if (owner) {
    // An owner that was already disabled, for instance by an outer modal dialog, must stay
    // disabled afterwards.
    owner_was_enabled = IsWindowEnabled(owner) != FALSE;
    if (owner_was_enabled) EnableWindow(owner, FALSE);
  }
  // A dialog ended during WM_INITDIALOG is never shown: the loop stops on its first pass and the
  // result is still returned.
  if (!w->dialog->ended) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    if (Find(dialog) && GetActiveWindow() != dialog) SetActiveWindow(dialog);
  }
  int idle_rounds = 0;
  for (;;) {
    w = Find(dialog);
    if (w == nullptr || w->dialog->ended) break;
    MSG msg;
    if (FetchMessage(msg, nullptr, 0, 0, true)) {
      idle_rounds = 0;
      if (msg.message == WM_QUIT) {
        // A quit request ends the dialog and stays for the outer loop.
        PostQuitMessage(static_cast<int>(msg.wParam));
        EndDialog(dialog, IDCANCEL);
        break;
      }
      // Messages for windows outside the dialog are refused by IsDialogMessageA and dispatched
      // here, so the rest of the program keeps painting and running.
      if (!IsDialogMessageA(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      continue;
    }
    // The owner hears WM_ENTERIDLE once per idle spell: the count goes from 0 to 1 on the first
    // empty fetch, and starts again after a message or before input is asked for.
    if (w->dialog->send_idle && owner && ++idle_rounds == 1)
      SendMessageA(owner, WM_ENTERIDLE, 0 /* MSGF_DIALOGBOX */, reinterpret_cast<LPARAM>(dialog));
    // The owner's handler may have ended or destroyed the dialog, or posted messages that should
    // run before new input is requested.
    w = Find(dialog);
    if (w == nullptr || w->dialog->ended) break;
    if (QueueHasWork()) continue;
    idle_rounds = 0;
    if (!AskInputSource(dialog)) end_for_want_of_input(dialog);
  }
  w = Find(dialog);
  // The result is copied now because DestroyWindow below takes the state with it.
  const INT_PTR result = w ? w->dialog->result : -1;
  // The owner is enabled again before the dialog goes, so that it takes the activation.
  if (owner && owner_was_enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (w) {
    if (owner && IsWindow(owner) && GetActiveWindow() == dialog) SetActiveWindow(owner);
    DestroyWindow(dialog);
  }
  return result;
}

}  // namespace

// Null both for a dead handle and for a window without dialog state. The pointer belongs to the
// window and mustn't be kept across calls that can destroy it.
DialogState* DialogOf(HWND dialog) {
  Window* w = Find(dialog);
  return w ? w->dialog.get() : nullptr;
}

// Moves the focus and the default look together, leaving default_id alone. With OK as the default,
// focusing Cancel makes OK plain and Cancel the temporary default; focusing an edit field next
// makes Cancel plain and OK the default again. For a window without dialog state it just sets the
// focus and selects the text.
void FocusDialogControl(HWND dialog, HWND control, bool select_text) {
  DialogState* d = DialogOf(dialog);
  if (control == nullptr) return;
  const UINT code = dialog_code(control);
  if (d) {
    const bool push_button = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    const HWND own_default = GetDlgItem(dialog, static_cast<int>(d->default_id));
    if (push_button) {
      // A focused push button is drawn as the default while it has the focus.
      if (d->temporary_default && d->temporary_default != control) restyle_button(d->temporary_default, false);
      if (own_default && own_default != control) restyle_button(own_default, false);
      restyle_button(control, true);
      d->temporary_default = control == own_default ? nullptr : control;
    } else {
      if (d->temporary_default) restyle_button(d->temporary_default, false);
      d->temporary_default = nullptr;
      restyle_button(own_default, true);
    }
  }
  SetFocus(control);
  if (select_text && (code & DLGC_HASSETSEL)) SendMessageA(control, EM_SETSEL, 0, -1);
}

// The value serves end_for_want_of_input twice, as the command id sent to the dialog and as the
// result if that command doesn't end it. It has to be set before the input runs out.
void SetWantOfInputResult(HWND dialog, INT_PTR result) {
  if (DialogState* d = DialogOf(dialog)) d->want_of_input_result = result;
}

bool IsMessageBoxWindow(HWND window) {
  DialogState* d = DialogOf(window);
  return d && d->message_box;
}

void MarkMessageBoxWindow(HWND window, UINT type) {
  if (DialogState* d = DialogOf(window)) {
    d->message_box = true;
    d->message_box_type = type;
  }
}

// 0 is also the value of MB_OK, so it doesn't show that the window isn't a message box;
// IsMessageBoxWindow answers that.
UINT MessageBoxTypeOf(HWND window) {
  DialogState* d = DialogOf(window);
  return d ? d->message_box_type : 0;
}

LRESULT CALLBACK DialogClassProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefDlgProcA(window, message, wparam, lparam);
}

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND owner, DLGPROC procedure,
                                LPARAM init_param) {
  // A bad owner handle gives 0, whereas a template or creation failure gives -1.
  if (owner && !IsWindow(owner)) return 0;
  std::string error;
  // A bare pointer carries no length, so the parser gets no real bound and the caller must supply
  // a well-formed template.
  auto layout = ParseDialogTemplate(dialog_template, SIZE_MAX, &error);
  if (!layout) {
    Report("dialog template cannot be read: " + error);
    return -1;
  }
  // The owner is raised to its top-level window because run_modal disables it: disabling just a
  // child control would leave the rest of that window usable.
  const HWND root_owner = owner ? RootOf(Find(owner))->handle : nullptr;
  const HWND dialog = create_dialog(instance, *layout, root_owner, procedure, init_param, true);
  if (dialog == nullptr) return -1;
  return run_modal(dialog, root_owner);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure, LPARAM init_param) {
  if (owner && !IsWindow(owner)) return 0;
  auto layout = template_of(instance, name);
  if (!layout) return -1;
  const HWND root_owner = owner ? RootOf(Find(owner))->handle : nullptr;
  const HWND dialog = create_dialog(instance, *layout, root_owner, procedure, init_param, true);
  if (dialog == nullptr) return -1;
  return run_modal(dialog, root_owner);
}

// Returns without running a loop, so the caller's own loop must pass messages to IsDialogMessageA
// for the keyboard to work. Closing such a dialog takes DestroyWindow, as EndDialog merely marks
// it.
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog_template, HWND owner, DLGPROC procedure,
                                LPARAM init_param) {
  std::string error;
  auto layout = ParseDialogTemplate(dialog_template, SIZE_MAX, &error);
  if (!layout) {
    Report("dialog template cannot be read: " + error);
    return nullptr;
  }
  return create_dialog(instance, *layout, owner, procedure, init_param, false);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure, LPARAM init_param) {
  auto layout = template_of(instance, name);
  return layout ? create_dialog(instance, *layout, owner, procedure, init_param, false) : nullptr;
}

// Records the result and returns at once; the window lives on until the handler has returned and
// run_modal sees the flag. A second call before then replaces the result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* d = DialogOf(dialog);
  if (d == nullptr) return FALSE;
  d->ended = true;
  d->result = result;
  return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(dialog);
  if (w == nullptr) return 0;
  auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  if (procedure && w->dialog) {
    // Cleared so that an answer left from an earlier message isn't returned for this one. A
    // message sent to the same dialog from within the procedure clears it too, so a handler should
    // set its result last.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = procedure(dialog, message, wparam, lparam);
    // Returned as it is, so that create_dialog can see a FALSE. The WM_INITDIALOG case below
    // serves dialogs without a procedure.
    if (message == WM_INITDIALOG) return handled;
    if (handled) {
      if (special_result(message)) return handled;
      return Find(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
    }
    // The procedure may have destroyed the dialog even though it reports the message as unhandled;
    // w would then point at a dead window.
    if (Find(dialog) == nullptr) return 0;
  }
  DialogState* d = w->dialog.get();
  if (d == nullptr) return DefWindowProcA(dialog, message, wparam, lparam);
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      // The question goes through the dialog's own procedure, whose brush comes back directly
      // because special_result covers WM_CTLCOLORDLG.
      auto brush =
          reinterpret_cast<HBRUSH>(SendMessageA(dialog, WM_CTLCOLORDLG, wparam, reinterpret_cast<LPARAM>(dialog)));
      if (brush == nullptr) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    // Closing acts like Escape: a disabled Cancel button blocks it with a beep, and a dialog
    // without one still gets the IDCANCEL command. The command is posted, so it runs after this
    // message is finished.
    case WM_CLOSE: {
      const HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    // The id goes in the low word and DC_HASDEFID in the high word; plain 0 makes on_enter fall
    // back to IDOK.
    case DM_GETDEFID: return d->default_id ? MAKELONG(d->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID: set_default_id(dialog, *d, static_cast<UINT>(wparam)); return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target = nullptr;
      // A nonzero low word means wparam is a control handle; otherwise wparam is a direction,
      // nonzero for the previous tab stop.
      if (LOWORD(lparam)) {
        target = reinterpret_cast<HWND>(wparam);
      } else {
        const HWND focus = GetFocus();
        if (focus == nullptr || !IsChild(dialog, focus)) return 0;
        target = GetNextDlgTabItem(dialog, focus, wparam != 0);
      }
      if (target && IsChild(dialog, target)) FocusDialogControl(dialog, target, true);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) save_focus(dialog, *d);
      else restore_focus(dialog, *d);
      return 0;
    case WM_SETFOCUS: restore_focus(dialog, *d); return 0;
    case WM_SHOWWINDOW:
      if (!wparam) save_focus(dialog, *d);
      return DefWindowProcA(dialog, message, wparam, lparam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    // The controls are already gone by this message, so nothing in the dialog still draws with the
    // font.
    case WM_NCDESTROY: {
      if (d->owns_font) DeleteObject(d->font);
      d->font = nullptr;
      d->owns_font = false;
      return DefWindowProcA(dialog, message, wparam, lparam);
    }
    default: return DefWindowProcA(dialog, message, wparam, lparam);
  }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Window* d = Find(dialog);
  if (d == nullptr) return nullptr;
  std::vector<Window*> list;
  tab_order(d, list);
  if (list.empty()) return nullptr;
  // The parent chain is checked as well, since a control's own style doesn't show that a container
  // around it is disabled.
  auto candidate = [](Window* w) {
    return own_visible_enabled(w) && (w->style & WS_TABSTOP) && IsEnabledChain(w->parent);
  };
  const int n = static_cast<int>(list.size());
  int start = control ? index_in(list, Find(control)) : -1;
  if (start < 0) {
    // No current control: the first (or last) tab stop.
    for (int i = 0; i < n; ++i) {
      Window* w = list[previous ? n - 1 - i : i];
      if (candidate(w)) return w->handle;
    }
    return nullptr;
  }
  for (int step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative in C++, hence the added n: with n = 5 and
    // start = 0, one step back is (-1 + 5) % 5 = 4. The last step lands on the starting entry, so
    // a lone tab stop finds itself.
    const int i = ((start + (previous ? -step : step)) % n + n) % n;
    if (candidate(list[i])) return list[i]->handle;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  Window* d = Find(dialog);
  if (d == nullptr) return nullptr;
  std::vector<Window*> list;
  tab_order(d, list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  // A null or unknown control counts as the first entry, so the search then runs in the first
  // group.
  int at = control ? index_in(list, Find(control)) : 0;
  if (at < 0) at = 0;
  // The group runs from the WS_GROUP control at or before `at` to before the next WS_GROUP.
  int first = at;
  while (first > 0 && !(list[first]->style & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < n && !(list[last + 1]->style & WS_GROUP)) ++last;
  const int size = last - first + 1;
  for (int step = 1; step <= size; ++step) {
    // Wraps within the group: for entries 3 to 5 with at = 5, one step forward gives offset (2 +
    // 1) % 3 = 0, which is entry 3. WS_TABSTOP isn't required, so arrows reach radio buttons that
    // Tab skips.
    const int offset = ((at - first + (previous ? -step : step)) % size + size) % size;
    Window* w = list[first + offset];
    if (own_visible_enabled(w)) return w->handle;
  }
  return control;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  DialogState* d = DialogOf(dialog);
  if (d == nullptr || rect == nullptr) return FALSE;
  rect->left = MulDiv(rect->left, d->base_x, 4);
  rect->right = MulDiv(rect->right, d->base_x, 4);
  rect->top = MulDiv(rect->top, d->base_y, 8);
  rect->bottom = MulDiv(rect->bottom, d->base_y, 8);
  return TRUE;
}

// Measured once with the system font and kept, x in the low word and y in the high word. Dialogs
// whose template names another font have different units, for which MapDialogRect is the right
// call.
LONG GetDialogBaseUnits() {
  static const LONG units = [] {
    int x = 0, y = 0;
    base_units_of(nullptr, x, y);
    return MAKELONG(x, y);
  }();
  return units;
}

}  // extern "C"
