// Update areas, WM_PAINT, BeginPaint/EndPaint and window DCs.
//
// Each top-level window owns an image (draw/WindowImages.h) of its size; the window and its
// descendants paint into it through DCs seeded with their origin on that image and clipped to
// the part of it they may paint (their visible client area, narrowed to the update area for
// BeginPaint). A window's update area is kept as a bounding rectangle: painting a little more
// than needed is harmless, and rcPaint is that rectangle anyway. A parent's invalidation
// reaches the children it overlaps, and children paint after their parent, so what a parent
// paints under its children is always covered again.
#include "user/Painting.h"

#include <algorithm>
#include <unordered_map>

#include "user/NonClient.h"
#include "user/UiState.h"
#include "win/rect.h"

namespace zqw::user {

namespace {

// DCs handed out by GetDC, GetWindowDC and BeginPaint, and the window each belongs to.
std::unordered_map<HDC, HWND>& window_dcs() {
  // ReleaseDC deletes just the DCs listed here, so whatever hands one out must enter it. A null
  // window stands for the screen.
  static std::unordered_map<HDC, HWND> dcs;
  return dcs;
}

bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void add_to_update(Window* w, const RECT& r, bool erase) {
  if (empty(r)) return;
  // The first area is copied; later ones widen it to a common bound: {0, 0, 10, 10} and {50, 50,
  // 60, 60} give {0, 0, 60, 60}. A pending erase is not withdrawn by a later call without `erase`.
  if (empty(w->update)) w->update = r;
  else UnionRect(&w->update, &w->update, &r);
  if (erase) w->erase_pending = true;
}

// `area` is in client coordinates, and null means the whole client area. A hidden window, or one
// with redrawing turned off, records nothing, and its children are not reached either.
void invalidate(Window* w, const RECT* area, bool erase, bool children) {
  if (!IsShownOnScreen(w) || w->redraw_off) return;
  RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
  RECT r = client;
  if (area) IntersectRect(&r, area, &client);
  if (empty(r)) return;
  add_to_update(w, r, erase);
  if (!children) return;
  for (Window* child : w->children) {
    if (!(child->style & WS_VISIBLE)) continue;
    RECT overlap;
    if (!IntersectRect(&overlap, &r, &child->rect)) continue;
    // Into the child's client coordinates.
    OffsetRect(&overlap, -child->rect.left - child->client.left, -child->rect.top - child->client.top);
    const bool has_frame = child->client.left > 0 || child->client.top > 0 || child->client.right < child->Width() ||
                           child->client.bottom < child->Height();
    if (has_frame) child->frame_dirty = true;
    // Children are always erased, since the parent may have painted over them, whatever the caller
    // asked for the parent.
    invalidate(child, &overlap, true, true);
  }
}

// Finds the next window in paint order, a parent before its children. A window with an update area
// is returned with its frame still dirty, as BeginPaint draws that; otherwise the frame is painted
// here, which runs the window procedure.
Window* first_to_paint(Window* w) {
  if (w->destroyed || !(w->style & WS_VISIBLE)) return nullptr;
  if (!empty(w->update)) return w;
  PaintFrameIfDirty(w);
  if (w->destroyed) return nullptr;
  // Bottom of the z-order first, so the topmost sibling paints last.
  const std::vector<Window*> children = w->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Window* found = first_to_paint(*it)) return found;
  return nullptr;
}

// Builds a DC on the root window's image. For a window at (50, 40) in the root with its client
// area at (5, 23), the client DC's origin is (55, 63), and a narrowing rectangle is moved by the
// same amount before it cuts the clip.
HDC make_dc(Window* w, bool whole_window, const RECT* narrow_to_client_area) {
  Window* root = RootOf(w);
  draw::WindowImage* image = SurfaceOf(root);
  const RECT in_root = RectInRoot(w);
  POINT origin{in_root.left, in_root.top};
  RECT clip = whole_window ? VisibleWindowInRoot(w) : VisibleClientInRoot(w);
  if (!whole_window) {
    origin.x += w->client.left;
    origin.y += w->client.top;
  }
  if (narrow_to_client_area) {
    RECT area = *narrow_to_client_area;
    OffsetRect(&area, origin.x, origin.y);
    IntersectRect(&clip, &clip, &area);
  }
  // A window that is not on screen still gets a DC, but with an empty clip, so drawing calls work
  // and leave no trace.
  if (!IsShownOnScreen(w)) clip = RECT{0, 0, 0, 0};
  HDC dc = draw::CreateWindowImageDC(image, origin, clip);
  if (dc) window_dcs()[dc] = w->handle;
  return dc;
}

}  // namespace

void InvalidateArea(Window* w, const RECT* area, bool erase) { invalidate(w, area, erase, true); }

// This only sets the flag; the frame is drawn later, when paint work is looked for or done.
void InvalidateFrame(Window* w) {
  if (IsShownOnScreen(w)) w->frame_dirty = true;
}

// `rect` is in the parent's client coordinates. A null parent is allowed and does nothing.
void InvalidateParentArea(Window* parent, const RECT& rect) {
  if (parent) invalidate(parent, &rect, true, true);
}

void ValidateArea(Window* w, const RECT* area) {
  if (area == nullptr) {
    w->update = RECT{0, 0, 0, 0};
    w->erase_pending = false;
    return;
  }
  RECT rest;
  // The result has to stay one rectangle, so SubtractRect cuts only when `area` spans the full
  // width or height. From {0, 0, 100, 100}, taking {0, 0, 100, 40} leaves {0, 40, 100, 100}, but
  // taking {0, 0, 50, 50} changes nothing.
  if (SubtractRect(&rest, &w->update, area)) w->update = rest;
  else w->update = RECT{0, 0, 0, 0};
  if (empty(w->update)) w->erase_pending = false;
}

// A hidden window may still hold an update area, but it does not count until the window is shown.
bool NeedsPaint(const Window* w) { return IsShownOnScreen(w) && !empty(w->update); }

// With a filter the search covers that window and its descendants, otherwise the top-level windows
// in their order. It may send WM_NCPAINT, so windows can vanish during it.
Window* NextWindowToPaint(HWND filter) {
  if (filter) {
    Window* w = Find(filter);
    if (w == nullptr || !IsShownOnScreen(w)) return nullptr;
    return first_to_paint(w);
  }
  const std::vector<Window*> tops = TopLevelWindows();
  for (Window* top : tops) {
    if (Find(top->handle) == nullptr) continue;
    if (Window* found = first_to_paint(top)) return found;
  }
  return nullptr;
}

void PaintFrameIfDirty(Window* w) {
  if (!w->frame_dirty) return;
  // Cleared before the send, so that a frame made dirty by the procedure itself stays dirty, and a
  // nested call does not send again.
  w->frame_dirty = false;
  if (!IsShownOnScreen(w)) return;
  const bool has_frame =
      w->client.left > 0 || w->client.top > 0 || w->client.right < w->Width() || w->client.bottom < w->Height();
  if (has_frame) Send(w, WM_NCPAINT, 1, 0);
}

draw::WindowImage* SurfaceOf(Window* root) {
  // An image has at least one pixel each way, even for a window of no size. A change of size
  // replaces it, so callers should ask again and not keep the pointer.
  const int width = std::max(1, root->Width()), height = std::max(1, root->Height());
  if (!root->surface || !draw::WindowImageHasSize(root->surface.get(), width, height))
    root->surface = draw::NewWindowImage(width, height);
  return root->surface.get();
}

// Paints a window and its descendants at once, sending WM_PAINT past the queue. The handle is kept
// apart and looked up after each send, because the procedure may have destroyed the window.
void UpdateTree(Window* w) {
  if (!IsShownOnScreen(w)) return;
  const HWND handle = w->handle;
  PaintFrameIfDirty(w);
  if (Find(handle) == nullptr) return;
  if (NeedsPaint(w)) {
    Send(w, WM_PAINT, 0, 0);
    if (Find(handle) == nullptr) return;
    if (NeedsPaint(w)) ValidateArea(w, nullptr);  // a procedure that does not validate
  }
  const std::vector<Window*> children = w->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Find((*it)->handle)) UpdateTree(*it);
}

// Drops pending paint work for the whole subtree without sending anything.
void ForgetPaint(Window* w) {
  w->update = RECT{0, 0, 0, 0};
  w->erase_pending = false;
  w->frame_dirty = false;
  for (Window* child : w->children) ForgetPaint(child);
}

HDC WindowDC(Window* w, bool whole_window) { return make_dc(w, whole_window, nullptr); }

}  // namespace zqw::user

using namespace zqw::user;

extern "C" {

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  InvalidateArea(w, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  ValidateArea(w, rect);
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const bool needs = NeedsPaint(w);
  if (rect) *rect = needs ? w->update : RECT{0, 0, 0, 0};
  if (needs && erase && w->erase_pending) {
    // The erase is limited to the update area, which itself stays invalid. The pending flag is
    // cleared only if the procedure reports that it erased, so otherwise BeginPaint tries again.
    HDC dc = make_dc(w, false, &w->update);
    if (Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) w->erase_pending = false;
    ReleaseDC(window, dc);
  }
  return needs ? TRUE : FALSE;
}

// Unlike UpdateTree this leaves the children alone. An area the procedure did not validate is
// validated for it, so the call cannot leave work behind from an ignored WM_PAINT.
BOOL UpdateWindow(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  PaintFrameIfDirty(w);
  if (Find(window) && NeedsPaint(w)) {
    Send(w, WM_PAINT, 0, 0);
    if (Find(window) && NeedsPaint(w)) ValidateArea(w, nullptr);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
  std::vector<Window*> targets;
  if (window == nullptr) {
    targets = TopLevelWindows();
  } else {
    Window* w = Find(window);
    if (w == nullptr) return FALSE;
    targets.push_back(w);
  }
  for (Window* w : targets) {
    const bool children = !(flags & RDW_NOCHILDREN);
    // The order matters: areas and frames are marked first, then validated, and the immediate
    // update comes last so that it sees the outcome.
    if (flags & RDW_INVALIDATE) invalidate(w, rect, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_FRAME) InvalidateFrame(w);
    if (flags & RDW_VALIDATE) ValidateArea(w, rect);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
      if (flags & RDW_ALLCHILDREN || children) UpdateTree(w);
      else UpdateWindow(w->handle);
    }
  }
  return TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  Window* w = Find(window);
  if (w == nullptr || paint == nullptr) return nullptr;
  PaintFrameIfDirty(w);
  if (Find(window) == nullptr) return nullptr;
  // Read after the frame was painted, since WM_NCPAINT runs the procedure and may change the area.
  const RECT update = NeedsPaint(w) ? w->update : RECT{0, 0, 0, 0};
  const bool erase = w->erase_pending && !empty(update);
  // The area is valid from now on: what is invalidated while painting comes back later.
  w->update = RECT{0, 0, 0, 0};
  w->erase_pending = false;
  // Without an update area the clip is empty, so a BeginPaint out of turn yields a DC that shows
  // nothing.
  HDC dc = make_dc(w, false, &update);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = update;
  paint->fErase = FALSE;
  if (erase && dc) {
    const LRESULT erased = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // fErase is TRUE when the procedure returned 0 for WM_ERASEBKGND, which leaves the background
    // to the painting code.
    paint->fErase = erased ? FALSE : TRUE;
  }
  return dc;
}

// The area was already validated by BeginPaint; what remains is the DC, which stays in the table
// until this call.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint == nullptr || paint->hdc == nullptr) return FALSE;
  return ReleaseDC(window, paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND window) {
  if (window == nullptr) {
    // The screen: a DC to measure with; what is drawn on it goes nowhere.
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc) window_dcs()[dc] = nullptr;
    return dc;
  }
  Window* w = Find(window);
  return w ? make_dc(w, false, nullptr) : nullptr;
}

HDC GetWindowDC(HWND window) {
  if (window == nullptr) return GetDC(nullptr);
  Window* w = Find(window);
  return w ? make_dc(w, true, nullptr) : nullptr;
}

// The window argument is not used. A DC missing from the table, such as one already released,
// gives 0 and is not deleted.
int ReleaseDC(HWND, HDC dc) {
  auto& dcs = window_dcs();
  auto found = dcs.find(dc);
  if (found == dcs.end()) return 0;
  dcs.erase(found);
  DeleteDC(dc);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  auto& dcs = window_dcs();
  auto found = dcs.find(dc);
  return found == dcs.end() ? nullptr : found->second;
}

// No pixels are moved here: the whole scrolled area is reported as updated and, with
// SW_INVALIDATE, painted anew. SW_SCROLLCHILDREN shifts the rectangles of the direct children, and
// deeper ones follow because theirs are relative.
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT*, HRGN, LPRECT updated, UINT flags) {
  Window* w = Find(window);
  if (w == nullptr) return ERROR;
  if (flags & SW_SCROLLCHILDREN) {
    for (Window* child : w->children) OffsetRect(&child->rect, dx, dy);
  }
  RECT area = scroll ? *scroll : RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
  if (updated) *updated = area;
  if (flags & SW_INVALIDATE) InvalidateArea(w, &area, (flags & SW_ERASE) != 0);
  return SIMPLEREGION;
}

}  // extern "C"
