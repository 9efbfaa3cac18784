// Window rectangles, coordinate conversion, moving and sizing.
#include <algorithm>

#include "user/Input.h"
#include "user/NonClient.h"
#include "user/Painting.h"
#include "user/UiState.h"
#include "user/Window.h"
#include "win/rect.h"

namespace zqw::user {

// Converts between window, root and screen coordinates and applies moves, resizes and z-order
// changes. A child's `rect` is relative to its parent's client area, a top-level `rect` is in
// screen pixels, and `client` is relative to the window's own corner. WindowScreenOrigin and
// ClientScreenOrigin call each other up the parent chain to turn these into screen positions, and
// the conversion functions build on them. SetWindowPos is the central mutator: it sends messages
// that may destroy the window, so the handle is looked up again before the window is used further.
POINT WindowScreenOrigin(const Window* w) {
  if (!w->IsChild()) return POINT{w->rect.left, w->rect.top};
  const POINT parent = ClientScreenOrigin(w->parent);
  return POINT{parent.x + w->rect.left, parent.y + w->rect.top};
}

// Recurses through WindowScreenOrigin until a top-level window ends the chain. With a root at
// (100,100) whose client starts at (4,26), a child at (10,20) has its window origin at (114,146);
// the child's own client offset is then added.
POINT ClientScreenOrigin(const Window* w) {
  const POINT origin = WindowScreenOrigin(w);
  return POINT{origin.x + w->client.left, origin.y + w->client.top};
}

// Subtracting the two screen origins leaves the offset inside the root, so the root itself yields
// (0, 0, width, height).
RECT RectInRoot(const Window* w) {
  const Window* root = w;
  while (root->IsChild()) root = root->parent;
  const POINT origin = WindowScreenOrigin(w);
  const POINT root_origin = WindowScreenOrigin(root);
  const int x = origin.x - root_origin.x, y = origin.y - root_origin.y;
  return RECT{x, y, x + w->Width(), y + w->Height()};
}

namespace {

// Clips `r` (root pixels) to the client areas of every ancestor of `w`.
RECT clip_to_ancestors(const Window* w, RECT r) {
  // The walk includes the root and ends there, because a non-child has no further ancestor to clip
  // against.
  for (const Window* a = w->IsChild() ? w->parent : nullptr; a; a = a->IsChild() ? a->parent : nullptr) {
    const RECT in_root = RectInRoot(a);
    RECT client = a->client;
    // `client` is relative to the ancestor's corner, so it must be shifted into root pixels before
    // it can be intersected with `r`.
    OffsetRect(&client, in_root.left, in_root.top);
    IntersectRect(&r, &r, &client);
  }
  return r;
}

}  // namespace

RECT VisibleWindowInRoot(const Window* w) { return clip_to_ancestors(w, RectInRoot(w)); }

RECT VisibleClientInRoot(const Window* w) {
  const RECT in_root = RectInRoot(w);
  RECT client = w->client;
  OffsetRect(&client, in_root.left, in_root.top);
  return clip_to_ancestors(w, client);
}

// One hidden ancestor hides the whole branch. Owners are not consulted, and a null window counts
// as shown because the loop never runs.
bool IsShownOnScreen(const Window* w) {
  for (; w; w = w->IsChild() ? w->parent : nullptr)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

bool IsEnabledChain(const Window* w) {
  for (; w; w = w->IsChild() ? w->parent : nullptr)
    if (w->style & WS_DISABLED) return false;
  return true;
}

// Recomputing the client area sends a message, so the window may be gone afterwards. WM_SIZE
// follows only if the client width or height differs; a client area that merely shifted gets a
// repaint and no message.
void FrameChanged(Window* w) {
  const int old_width = w->ClientWidth(), old_height = w->ClientHeight();
  RecomputeClient(w);
  if (w->destroyed) return;
  InvalidateFrame(w);
  InvalidateArea(w, nullptr, true);
  if (w->ClientWidth() != old_width || w->ClientHeight() != old_height)
    Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
}

}  // namespace zqw::user

using namespace zqw::user;

namespace {

void place_in_z_order(Window* w, HWND insert_after) {
  // The front of either list is the top of the z-order.
  auto& list = w->IsChild() ? w->parent->children : TopLevelWindows();
  if (insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST) insert_after = HWND_TOP;
  if (insert_after == HWND_TOP) {
    if (!w->IsChild()) {
      // Top-level windows go through BringToTop because it also raises the windows they own, which
      // a plain erase and insert would leave behind.
      BringToTop(w);
      return;
    }
    std::erase(list, w);
    list.insert(list.begin(), w);
  } else if (insert_after == HWND_BOTTOM) {
    std::erase(list, w);
    list.push_back(w);
  } else {
    Window* after = Find(insert_after);
    if (after == nullptr || after == w) return;
    auto it = std::find(list.begin(), list.end(), after);
    // A window that is not a sibling cannot serve as the reference, and the order stays as it was.
    if (it == list.end()) return;
    std::erase(list, w);
    // Erasing shifts the elements, so the earlier iterator can't be reused. Moving A after C in
    // [A, B, C] gives [B, C] first, then [B, C, A].
    it = std::find(list.begin(), list.end(), after);
    list.insert(it + 1, w);
  }
}

}  // namespace

extern "C" {

BOOL GetWindowRect(HWND window, LPRECT rect) {
  Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  const POINT origin = WindowScreenOrigin(w);
  *rect = RECT{origin.x, origin.y, origin.x + w->Width(), origin.y + w->Height()};
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  Window* w = Find(window);
  if (w == nullptr || point == nullptr) return FALSE;
  const POINT origin = ClientScreenOrigin(w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  Window* w = Find(window);
  if (w == nullptr || point == nullptr) return FALSE;
  const POINT origin = ClientScreenOrigin(w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// Null for either handle means the screen, whose origin is (0,0). From a client area at screen
// (104,126) to the screen, the shift is (104,126) and point (10,10) becomes (114,136).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT from_origin{0, 0}, to_origin{0, 0};
  if (from) {
    Window* w = Find(from);
    if (w == nullptr) return 0;
    from_origin = ClientScreenOrigin(w);
  }
  if (to) {
    Window* w = Find(to);
    if (w == nullptr) return 0;
    to_origin = ClientScreenOrigin(w);
  }
  const int dx = from_origin.x - to_origin.x, dy = from_origin.y - to_origin.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift is returned with x in the low word and y in the high word, each cut to 16 bits. Zero
  // can mean an unknown handle or two equal origins.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Hiding comes first and showing last, so a window being shown already has its new place. In
// between, the request is merged with the current rectangle, offered to the window procedure,
// stored and announced.
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (!(flags & SWP_NOZORDER)) place_in_z_order(w, insert_after);

  // Negative sizes become zero, which keeps right >= left and bottom >= top in the stored
  // rectangle.
  WINDOWPOS pos{window, insert_after, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = w->Width();
    pos.cy = w->Height();
  }
  const RECT old = w->rect;
  const bool moves = pos.x != old.left || pos.y != old.top;
  const bool sizes = pos.cx != w->Width() || pos.cy != w->Height();
  const bool frame = (flags & SWP_FRAMECHANGED) != 0;
  if (moves || sizes || frame) {
    // The handler receives a pointer to `pos` and may alter the position or size, which is why the
    // sizes are clamped again below.
    Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (Find(window) == nullptr) return FALSE;
    pos.cx = std::max(pos.cx, 0);
    pos.cy = std::max(pos.cy, 0);
    const bool visible = IsShownOnScreen(w);
    const bool repaint = !(flags & SWP_NOREDRAW);
    // The area being left must be invalidated using the old rectangle, before `rect` is
    // overwritten. It is already in the parent's client coordinates.
    if (visible && repaint && w->IsChild()) InvalidateParentArea(w->parent, old);
    w->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    if (sizes || frame) {
      RecomputeClient(w);
      if (Find(window) == nullptr) return FALSE;
      // A top-level window's surface is dropped when its size or frame changes; a plain move keeps
      // it.
      if (!w->IsChild()) w->surface.reset();
    }
    // A child that moved repaints wholly; a top-level window keeps its image when it only moved.
    if (visible && (w->IsChild() || sizes || frame)) {
      InvalidateFrame(w);
      InvalidateArea(w, nullptr, true);
    }
    // The closing message reports what was found to change: a call that only moves the window
    // carries SWP_NOSIZE even if the caller did not pass it.
    pos.flags = flags | (moves ? 0 : SWP_NOMOVE) | (sizes ? 0 : SWP_NOSIZE);
    Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (Find(window) == nullptr) return FALSE;
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  return TRUE;
}

// Measures the frame by computing the default client area of a temporary 1000 by 1000 window and
// growing `rect` by the margins. A client of (4, 26, 996, 996) would move left by -4, top by -26,
// and right and bottom by +4.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD ex_style) {
  if (rect == nullptr) return FALSE;
  Window probe;
  // Scroll bars are masked out so that their thickness does not count as frame.
  probe.style = style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL);
  probe.ex_style = ex_style;
  // CreateWindowExA adds the same edge style under the same condition, so the margins match those
  // of a window created with these styles.
  if ((style & WS_DLGFRAME) || (style & WS_THICKFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
    probe.ex_style |= WS_EX_WINDOWEDGE;
  const RECT client = DefaultClientRect(&probe, 1000, 1000);
  rect->left -= client.left;
  rect->top -= client.top;
  rect->right += 1000 - client.right;
  rect->bottom += 1000 - client.bottom;
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  LRESULT hit = HTNOWHERE;
  Window* w = FindPointerTarget(point, &hit);
  return w ? w->handle : nullptr;
}

// `point` is in the parent's client coordinates, as are the child rectangles. Only direct children
// are tested, topmost first, and hidden or disabled ones count too. A point in the client area
// that hits no child yields the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* p = Find(parent);
  if (p == nullptr) return nullptr;
  const RECT client{0, 0, p->ClientWidth(), p->ClientHeight()};
  if (!PtInRect(&client, point)) return nullptr;
  for (Window* child : p->children)
    if (PtInRect(&child->rect, point)) return child->handle;
  return parent;
}

}  // extern "C"
