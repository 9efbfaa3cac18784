// The window tree, window longs, window text and dialog items.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "user/Painting.h"
#include "user/Window.h"

namespace zqw::user {

// Answers questions about the window tree and reads or changes the data attached to a window: its
// parent, longs, text and dialog items. Tree walks follow `parent` while a window is a child, and
// the order within a sibling list is the z-order with the topmost first. Text is not read from the
// window directly but requested by message, so a window procedure can supply its own. The dialog
// helpers turn an id into a handle with GetDlgItem and then use the ordinary window functions, so
// a missing item behaves like an unknown window.
Window* RootOf(Window* w) {
  while (w && w->IsChild()) w = w->parent;
  return w;
}

}  // namespace zqw::user

using namespace zqw::user;

namespace {

// Top-level windows count as siblings of one another, whoever owns them.
const std::vector<Window*>* siblings_of(Window* w) { return w->IsChild() ? &w->parent->children : &TopLevelWindows(); }

// The sign is tested first, since a negative index would wrap to a huge size. With 16 extra bytes,
// an 8-byte value fits at index 8 but not at index 9.
bool extra_in_range(const Window* w, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w->extra.size();
}

}  // namespace

extern "C" {

// For a popup the owner is reported as the parent. A top-level window without WS_POPUP gives null
// even if it has an owner.
HWND GetParent(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  if (w->IsChild()) return w->parent->handle;
  if ((w->style & WS_POPUP) && w->owner) return w->owner->handle;
  return nullptr;
}

// Moves a window to the top of another parent's children, or to the top level if the new parent is
// null. The style bits change with it, because IsChild and the coordinate code must agree on what
// `rect` is relative to. The numbers in `rect` stay the same and are read against the new parent.
HWND SetParent(HWND child_handle, HWND new_parent_handle) {
  Window* w = Find(child_handle);
  Window* np = Find(new_parent_handle);
  if (w == nullptr || (new_parent_handle && np == nullptr) || w == np) return nullptr;
  for (Window* a = np; a; a = a->parent)
    if (a == w) return nullptr;  // no cycles
  // Null is returned both on failure and when a top-level window was moved successfully.
  HWND old = w->IsChild() ? w->parent->handle : nullptr;
  if (w->style & WS_VISIBLE) {
    // Done while the window is still linked, since the old parent has to repaint the area it
    // uncovers.
    if (w->IsChild()) InvalidateParentArea(w->parent, w->rect);
  }
  if (w->IsChild()) std::erase(w->parent->children, w);
  else std::erase(TopLevelWindows(), w);
  if (np) {
    w->parent = np;
    w->style |= WS_CHILD;
    w->style &= ~static_cast<DWORD>(WS_POPUP);
    np->children.insert(np->children.begin(), w);
  } else {
    w->parent = nullptr;
    w->style &= ~static_cast<DWORD>(WS_CHILD);
    w->style |= WS_POPUP;
    auto& top = TopLevelWindows();
    top.insert(top.begin(), w);
  }
  w->surface.reset();
  InvalidateArea(w, nullptr, true);
  InvalidateFrame(w);
  return old;
}

HWND GetAncestor(HWND window, UINT flags) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->IsChild() ? w->parent->handle : nullptr;
    case GA_ROOT: return RootOf(w)->handle;
    case GA_ROOTOWNER: {
      // Alternates between climbing to a root and stepping to its owner, until a root has no
      // owner. For a child in a dialog owned by a main window, this gives the main window.
      Window* root = RootOf(w);
      while (root->owner) root = RootOf(root->owner);
      return root->handle;
    }
    default: return nullptr;
  }
}

// GW_CHILD and GW_OWNER are answered from the window itself; the other relations need its position
// in the sibling list.
HWND GetWindow(HWND window, UINT relation) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (relation == GW_OWNER) return (!w->IsChild() && w->owner) ? w->owner->handle : nullptr;
  const auto& list = *siblings_of(w);
  auto it = std::find(list.begin(), list.end(), w);
  if (it == list.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    // The ends of the list give null and do not wrap round.
    case GW_HWNDNEXT: return (it + 1) == list.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == list.begin() ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (window == nullptr) return TopLevelWindows().empty() ? nullptr : TopLevelWindows().front()->handle;
  return GetWindow(window, GW_CHILD);
}

// Null stands for the screen here, and MapWindowPoints and GetTopWindow read a null handle in the
// same sense.
HWND GetDesktopWindow() { return nullptr; }

// True at any depth, but a window is not its own child, and ownership does not count.
BOOL IsChild(HWND parent, HWND window) {
  Window* p = Find(parent);
  Window* w = Find(window);
  if (p == nullptr || w == nullptr) return FALSE;
  for (Window* a = w->IsChild() ? w->parent : nullptr; a; a = a->IsChild() ? a->parent : nullptr)
    if (a == p) return TRUE;
  return FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
  Window* p = Find(parent);
  if (p == nullptr || callback == nullptr) return FALSE;
  // Every descendant, depth first; handles are collected first so the callback may destroy.
  std::vector<HWND> all;
  // Children are pushed in reverse so that the topmost is popped first. For A with child A1,
  // followed by B, the order is A, A1, B.
  std::vector<Window*> stack(p->children.rbegin(), p->children.rend());
  while (!stack.empty()) {
    Window* w = stack.back();
    stack.pop_back();
    all.push_back(w->handle);
    stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
  }
  for (HWND h : all)
    if (Find(h) && !callback(h, param)) return FALSE;
  return TRUE;
}

// Negative indexes name the fixed fields, and non-negative ones are byte offsets into the extra
// storage. Zero may be a stored value or a failure.
LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent->handle : (w->owner ? w->owner->handle : nullptr));
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    // Going through LONG sign-extends the value, so a style with its top bit set, such as
    // WS_POPUP, reads as negative on 64-bit builds too.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
    case GWLP_USERDATA: return w->user_data;
    default: {
      if (!extra_in_range(w, index, sizeof(LONG_PTR))) return 0;
      LONG_PTR value = 0;
      // Copied bytewise because the offset need not be aligned for a LONG_PTR.
      std::memcpy(&value, w->extra.data() + index, sizeof(value));
      return value;
    }
  }
}

// Returns the previous value, which is read before the switch overwrites it. Zero is also the
// answer for an unknown window or an offset out of range.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  const LONG_PTR old = GetWindowLongPtrA(window, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is refused, so the current one stays in place.
      if (value == 0) return 0;
      w->procedure = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
      // Sets the owner, not the parent: the given window is replaced by its root, and an unknown
      // handle clears the owner. For a child nothing changes; SetParent does that job.
      if (!w->IsChild())
        w->owner = Find(reinterpret_cast<HWND>(value)) ? RootOf(Find(reinterpret_cast<HWND>(value))) : nullptr;
      break;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(value); break;
    case GWL_STYLE: {
      // WS_VISIBLE and WS_DISABLED are only bits here, as on Windows; the frame is not
      // recomputed until SetWindowPos(SWP_FRAMECHANGED).
      w->style = static_cast<DWORD>(value);
      break;
    }
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: w->user_data = value; break;
    default:
      if (!extra_in_range(w, index, sizeof(LONG_PTR))) return 0;
      std::memcpy(w->extra.data() + index, &value, sizeof(value));
      break;
  }
  return old;
}

LONG GetWindowLongA(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrA(window, index)); }

LONG SetWindowLongA(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrA(window, index, static_cast<LONG_PTR>(value)));
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (Find(window) == nullptr) return FALSE;
  // Null text is sent as an empty string, so the handler of WM_SETTEXT gets a valid pointer from
  // here.
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND window, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Terminated before the lookup, so the caller reads an empty string if the window does not
  // exist.
  buffer[0] = '\0';
  if (Find(window) == nullptr) return 0;
  return static_cast<int>(
      SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) {
  if (Find(window) == nullptr) return 0;
  return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

// Looks at direct children only. If several share an id, the topmost one wins.
HWND GetDlgItem(HWND dialog, int id) {
  Window* d = Find(dialog);
  if (d == nullptr) return nullptr;
  for (Window* child : d->children)
    if (static_cast<int>(child->id) == id) return child->handle;
  return nullptr;
}

// Zero for a top-level window, because there the `id` field holds the menu value given at
// creation.
int GetDlgCtrlID(HWND window) {
  Window* w = Find(window);
  if (w == nullptr || !w->IsChild()) return 0;
  return static_cast<int>(w->id);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return static_cast<UINT>(GetWindowTextA(GetDlgItem(dialog, id), buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // Large enough for both formats: the longest result, -2147483648, takes 11 characters and the
  // terminator.
  char text[16];
  if (is_signed) std::snprintf(text, sizeof(text), "%d", static_cast<int>(value));
  else std::snprintf(text, sizeof(text), "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

// Accepts a decimal number with spaces or tabs around it and nothing else. Zero is returned for
// bad text as well as for a real zero, so callers tell them apart through `translated`, which
// starts as FALSE and turns TRUE only at the end.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  char text[64];
  if (translated) *translated = FALSE;
  if (GetDlgItemTextA(dialog, id, text, sizeof(text)) == 0) return 0;
  char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  // strtoll reports overflow through errno and doesn't clear it on success, so an old value would
  // otherwise look like a failure.
  errno = 0;
  const long long value = std::strtoll(p, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // `end == p` means no digits were found, and a leftover character rejects text such as "12a".
  if (end == p || (end && *end != '\0') || errno == ERANGE) return 0;
  // Parsing in 64 bits lets both 32-bit ranges be checked exactly: "4294967295" passes as unsigned
  // but fails as signed, and "-1" does the reverse.
  if (is_signed ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX)) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(value);
}

// A missing item gives 0, which can't be told from a control answering 0.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, message, wparam, lparam) : 0;
}

// TRUE means that the item exists; the control's answer to the message is not looked at.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

}  // extern "C"
