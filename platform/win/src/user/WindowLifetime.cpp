// Creating and destroying windows, with the messages and their order of Windows:
// HCBT_CREATEWND, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY,
// then showing; on destruction WM_DESTROY parent first, WM_NCDESTROY children first.
#include <algorithm>

#include "user/Hooks.h"
#include "user/NonClient.h"
#include "user/Painting.h"
#include "user/UiState.h"
#include "user/Window.h"

namespace zqw::user {

namespace {

// Builds a window and links it into the tree, computes its client area, and takes it apart again.
// CreateWindowExA drives the setup messages and backs out if a hook or the window procedure
// refuses; DestroyWindow clears input state and owned windows, then runs two passes over the
// subtree. Handlers may destroy the window during these messages, so creation keeps the handle and
// looks it up again after them. A buried window leaves the handle table but stays allocated in the
// graveyard until it is collected, which lets code here still read its `destroyed` flag.
void unlink(Window* w) {
  if (w->parent) {
    std::erase(w->parent->children, w);
  } else {
    std::erase(TopLevelWindows(), w);
  }
}

// Offers the window rectangle to the procedure, which shrinks it to the client area in place. If
// the procedure leaves it unchanged, the client area covers the whole window.
void compute_client(Window* w) {
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = w->rect;
  Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
  if (w->destroyed) return;
  RECT client = params.rgrc[0];
  // Back to window coordinates, kept inside the window.
  client.left -= w->rect.left;
  // For a window at (100, 100, 300, 250), an answer of (104, 126, 296, 246) becomes a client of
  // (4, 26, 196, 146).
  client.right -= w->rect.left;
  client.top -= w->rect.top;
  client.bottom -= w->rect.top;
  client.left = std::clamp<LONG>(client.left, 0, w->Width());
  client.top = std::clamp<LONG>(client.top, 0, w->Height());
  // The lower bound is the already clamped left edge, so an inverted answer gives an empty client
  // area and not a negative width.
  client.right = std::clamp<LONG>(client.right, client.left, w->Width());
  client.bottom = std::clamp<LONG>(client.bottom, client.top, w->Height());
  w->client = client;
}

// WM_DESTROY to the window, then to each descendant, parent before children.
void send_destroy(Window* w) {
  w->destroying = true;
  Send(w, WM_DESTROY, 0, 0);
  // Iterates over a copy, since a handler may destroy children and change the list.
  std::vector<Window*> children = w->children;
  for (Window* child : children)
    if (!child->destroyed) send_destroy(child);
}

// WM_NCDESTROY children first, then the window; each leaves the table.
void send_nc_destroy(Window* w) {
  // Each child unlinks itself from `w->children` during its own pass, so the loop needs a copy.
  std::vector<Window*> children = w->children;
  for (Window* child : children)
    if (!child->destroyed) send_nc_destroy(child);
  Send(w, WM_NCDESTROY, 0, 0);
  ForgetPaint(w);
  unlink(w);
  for (Window* child : children) child->parent = nullptr;
  w->children.clear();
  Bury(w);
}

}  // namespace

void RecomputeClient(Window* w) { compute_client(w); }

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                     int height, HWND parent_handle, HMENU menu_or_id, HINSTANCE instance, LPVOID param) {
  auto window_class = FindClass(class_name, instance);
  if (window_class == nullptr) return nullptr;
  Window* parent = Find(parent_handle);
  if (parent_handle != nullptr && parent == nullptr) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  // A child's coordinates depend on its parent, so a child without one is refused before anything
  // is allocated.
  if (child && parent == nullptr) return nullptr;

  // The frame styles Windows adds of itself.
  if ((style & WS_DLGFRAME) || (style & WS_THICKFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
    ex_style |= WS_EX_WINDOWEDGE;
  if (!child && !(style & WS_POPUP)) style |= WS_CLIPSIBLINGS | WS_CAPTION;

  if (!child) {
    if (width == CW_USEDEFAULT) {
      width = 480;
      height = 360;
    }
    // A default `x` decides both coordinates, and the passed `y` is then ignored. Width and height
    // are paired in the same way.
    if (x == CW_USEDEFAULT) {
      x = 64;
      y = 64;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);

  Window* w = NewWindow();
  w->window_class = window_class;
  w->procedure = window_class->procedure;
  // The window starts hidden whatever was asked for. The final ShowWindow call sets WS_VISIBLE, so
  // that first showing takes the same route as later ones.
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  w->ex_style = ex_style;
  w->instance = instance;
  w->text = TextOf(window_name);
  w->id = reinterpret_cast<UINT_PTR>(menu_or_id);
  // The class's extra bytes start as zero and are reached later by non-negative window long
  // indexes.
  w->extra.assign(static_cast<size_t>(window_class->window_extra), 0);
  w->rect = RECT{x, y, x + width, y + height};
  if (child) {
    w->parent = parent;
    // A new child goes to the back of the list, below its siblings, while a new top-level window
    // goes to the front.
    parent->children.push_back(w);
  } else {
    // Ownership is held between top-level windows, so a child passed as the parent is replaced by
    // its root.
    w->owner = parent ? RootOf(parent) : nullptr;
    auto& top = TopLevelWindows();
    top.insert(top.begin(), w);
  }
  w->vertical.shown = (style & WS_VSCROLL) != 0;
  w->horizontal.shown = (style & WS_HSCROLL) != 0;

  CREATESTRUCTA create{
      param,       instance,   menu_or_id, parent_handle, height, width, y, x, static_cast<LONG>(style),
      window_name, class_name, ex_style};
  const HWND handle = w->handle;
  CBT_CREATEWNDA cbt{&create, HWND_TOP};
  // A nonzero hook result vetoes creation. WM_CREATE has not been sent yet, so only the
  // WM_NCDESTROY pass runs, without WM_DESTROY; a zero result from WM_NCCREATE is handled
  // likewise.
  if (CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(handle), reinterpret_cast<LPARAM>(&cbt))) {
    send_nc_destroy(w);
    return nullptr;
  }
  if (Find(handle) == nullptr) return nullptr;

  if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    if (Find(handle)) send_nc_destroy(w);
    return nullptr;
  }
  if (Find(handle) == nullptr) return nullptr;
  compute_client(w);
  if (Find(handle) == nullptr) return nullptr;
  if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    // From WM_CREATE on, a refusal goes through the full DestroyWindow sequence, including
    // WM_DESTROY.
    if (Find(handle)) DestroyWindow(handle);
    return nullptr;
  }
  if (Find(handle) == nullptr) return nullptr;
  w->created = true;
  Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
  if (Find(handle) == nullptr) return nullptr;
  {
    // WM_MOVE carries the client corner, not the window corner: a window at x 64 with a client
    // offset of 4 reports 68. The value is in screen pixels for a top-level window and in parent
    // client pixels for a child.
    POINT origin{w->rect.left + w->client.left, w->rect.top + w->client.top};
    Send(w, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  }
  if (Find(handle) == nullptr) return nullptr;
  if (child && !(ex_style & WS_EX_NOPARENTNOTIFY) && w->parent)
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(handle));
  if (Find(handle) == nullptr) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(handle, child ? SW_SHOWNA : SW_SHOW);
  // Showing can run handlers too, so the handle is returned only if the window survived.
  return Find(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle) {
  Window* w = Find(handle);
  if (w == nullptr) return FALSE;
  // A nested call from a handler during destruction reports success and leaves the work to the
  // outer call.
  if (w->destroying) return TRUE;
  if (CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(handle), 0)) return FALSE;
  w->destroying = true;

  if (w->style & WS_VISIBLE) {
    if (w->IsChild()) InvalidateParentArea(w->parent, w->rect);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    Send(w, WM_SHOWWINDOW, FALSE, 0);
  }
  // Must be read before DropInputState, which clears the active handle.
  const bool was_active = Ui().active == handle;
  DropInputState(w);

  // Owned windows go first.
  std::vector<HWND> owned;
  // Handles are gathered first because destroying an owned window edits the top-level list, and
  // one may already be gone when its turn comes.
  for (Window* top : TopLevelWindows())
    if (top->owner == w) owned.push_back(top->handle);
  for (HWND o : owned) DestroyWindow(o);

  if (w->IsChild() && !(w->ex_style & WS_EX_NOPARENTNOTIFY) && w->parent && !w->parent->destroying)
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(handle));

  Window* owner = w->owner;
  send_destroy(w);
  send_nc_destroy(w);
  if (was_active) {
    // Activation moves on only after the window has left the table, with its owner as the first
    // choice.
    Window* next = SuccessorForActivation(owner);
    Activate(next, WA_ACTIVE);
  }
  return TRUE;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr; }

}  // extern "C"
