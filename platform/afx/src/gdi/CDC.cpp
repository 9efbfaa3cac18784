// CDC: forwards to the Win32 drawing calls on its handle.
#include "afx/CDC.h"

#include <memory>
#include <unordered_map>

namespace {

// Maps a handle to the CDC object attached to it. The map is allocated once and not destroyed, so
// a CDC that is destructed during process exit can still remove its entry.
std::unordered_map<HDC, CDC*>& permanent() {
  static auto* dcs = new std::unordered_map<HDC, CDC*>();
  return *dcs;
}

// Holds the wrappers FromHandle makes for handles that no CDC object is attached to. The map owns
// the wrappers but not their device contexts.
std::unordered_map<HDC, std::unique_ptr<CDC>>& temporary() {
  static auto* dcs = new std::unordered_map<HDC, std::unique_ptr<CDC>>();
  return *dcs;
}

}  // namespace

CDC::~CDC() { DeleteDC(); }

// Refuses a null handle and refuses to replace a handle already held, so the object must be
// detached or deleted before it is used again. Success registers the object, which lets FromHandle
// return this same CDC.
BOOL CDC::Attach(HDC dc) {
  if (m_hDC != nullptr || dc == nullptr) return FALSE;
  m_hDC = m_hAttribDC = dc;
  permanent()[dc] = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  if (dc != nullptr) {
    auto found = permanent().find(dc);
    // The entry is removed only when it names this object; a temporary wrapper is not registered,
    // and another CDC may be registered for the same handle.
    if (found != permanent().end() && found->second == this) permanent().erase(found);
  }
  m_hDC = m_hAttribDC = nullptr;
  return dc;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  // Detach runs first, as the argument, so the map entry is gone before the handle is deleted.
  // FromHandle therefore cannot return this object for a handle that the system reuses later.
  return ::DeleteDC(Detach());
}

// A null like passes a null handle, which asks for a memory DC compatible with the screen. Like
// other attached handles, the new one is deleted by the destructor.
BOOL CDC::CreateCompatibleDC(CDC* like) { return Attach(::CreateCompatibleDC(like ? like->m_hDC : nullptr)); }

// Looks for an attached CDC first and falls back to a temporary wrapper, creating it on first use.
// Repeated calls for one unattached handle return the same wrapper until DeleteTempMap, so callers
// must not keep that pointer beyond it.
CDC* CDC::FromHandle(HDC dc) {
  if (dc == nullptr) return nullptr;
  auto found = permanent().find(dc);
  if (found != permanent().end()) return found->second;
  auto& temps = temporary();
  auto temp = temps.find(dc);
  if (temp == temps.end()) {
    auto wrapper = std::make_unique<CDC>();
    wrapper->m_hDC = wrapper->m_hAttribDC = dc;  // not Attach: a temporary does not own it
    temp = temps.emplace(dc, std::move(wrapper)).first;
  }
  return temp->second.get();
}

void CDC::DeleteTempMap() {
  auto& temps = temporary();
  // The handles are cleared before the wrappers are destroyed; otherwise each destructor would
  // call DeleteDC and delete a device context the wrapper does not own.
  for (auto& [dc, wrapper] : temps) wrapper->m_hDC = wrapper->m_hAttribDC = nullptr;
  temps.clear();
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// A positive value is one returned by SaveDC; a negative one counts back from the current state,
// so -1 restores the latest save.
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

// ---- objects ----

CFont* CDC::SelectObject(CFont* font) {
  // A null font selects nothing and returns null. Otherwise the result is the font that was
  // selected before, which the caller should select again before deleting the new one. It may be a
  // temporary wrapper, valid only until the temporary map is cleared. The pen, brush, bitmap and
  // general overloads follow the same pattern.
  if (font == nullptr) return nullptr;
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)));
}

CPen* CDC::SelectObject(CPen* pen) {
  if (pen == nullptr) return nullptr;
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (brush == nullptr) return nullptr;
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (bitmap == nullptr) return nullptr;
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (object == nullptr) return nullptr;
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

// Works on raw handles and creates no wrapper, so the previous handle it returns is not affected
// by clearing the temporary maps.
HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }

CGdiObject* CDC::SelectStockObject(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  if (stock == nullptr) return nullptr;
  // The result wraps the object that was selected before, not the stock object.
  return CGdiObject::FromHandle(::SelectObject(m_hDC, stock));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---- attributes ----

COLORREF CDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
UINT CDC::SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
int CDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
int CDC::SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }

CPoint CDC::SetWindowOrg(int x, int y) {
  // The starting value is what the caller gets if the call fails. On success the previous origin
  // is returned, ready to be passed back to restore it.
  POINT old{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
CPoint CDC::GetWindowOrg() const {
  POINT origin{0, 0};
  ::GetWindowOrgEx(m_hDC, &origin);
  return CPoint(origin);
}
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
CPoint CDC::GetViewportOrg() const {
  POINT origin{0, 0};
  ::GetViewportOrgEx(m_hDC, &origin);
  return CPoint(origin);
}
// Moves the origin relative to its current place and returns the place before the move: from (10,
// 10), an offset of (5, 0) returns (10, 10) and leaves (15, 10).
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT old{0, 0};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
  return CPoint(old);
}
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT old{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}

void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hDC, points, count); }
// A RECT is four LONGs laid out like two POINTs, (left, top) and (right, bottom), so it is
// converted as an array of two points.
void CDC::LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hDC, points, count); }
void CDC::DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

// ---- clipping ----

int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}
int CDC::IntersectClipRect(LPCRECT rect) {
  // ERROR is the region code for failure, the same kind of value the Win32 call returns.
  if (rect == nullptr) return ERROR;
  return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

// ---- text ----

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
// The length is passed explicitly, so the string is not scanned for a terminator.
BOOL CDC::TextOut(int x, int y, const CString& text) { return ::TextOutA(m_hDC, x, y, text, text.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, INT* dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, INT* dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
}
int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, text.GetLength(), rect, format);
}
int CDC::DrawTextEx(LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  return ::DrawTextExA(m_hDC, text, count, rect, format, params);
}
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
  // A failed measurement yields a size of 0 by 0.
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hDC, text, count, &size);
  return CSize(size);
}
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
CSize CDC::GetOutputTextExtent(LPCSTR text, int count) const { return GetTextExtent(text, count); }
CSize CDC::GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
BOOL CDC::GetTextMetrics(LPTEXTMETRICA metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRICA metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }
int CDC::GetTextFace(int size, LPSTR face) const { return ::GetTextFaceA(m_hDC, size, face); }
int CDC::GetTextFace(CString& face) const {
  // Zero-filled so that a failed call leaves an empty name to assign to face.
  char name[LF_FACESIZE * 4] = {};
  const int length = ::GetTextFaceA(m_hDC, static_cast<int>(sizeof(name)), name);
  face = name;
  return length;
}

// ---- lines and fills ----

CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
CPoint CDC::GetCurrentPosition() const {
  POINT position{0, 0};
  ::GetCurrentPositionEx(m_hDC, &position);
  return CPoint(position);
}
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
BOOL CDC::Rectangle(LPCRECT rect) {
  // The check is needed because the members are read here, before any Win32 call could reject a
  // null pointer.
  if (rect == nullptr) return FALSE;
  return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  // A null brush draws nothing, and the caller is not told.
  if (brush != nullptr) ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (brush != nullptr) ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}
void CDC::InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }

// Fills without a brush: drawing no text with ETO_OPAQUE paints the rectangle in the background
// colour. That colour stays set in the DC afterwards, so a caller that needs the old one must
// restore it.
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  ::SetBkColor(m_hDC, colour);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  // Width and height become exclusive right and bottom edges: (10, 20) with size 30 by 40 gives
  // {10, 20, 40, 60}.
  const RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF top_left, COLORREF bottom_right) {
  if (rect == nullptr) return;
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, top_left, bottom_right);
}
// Draws a frame one unit thick from four solid fills, leaving the inside untouched. At (0, 0) with
// size 10 by 5, the top covers x 0 to 8 and the left side y 0 to 3; the right side at x 9 and the
// bottom at y 4 run full length. The top right and bottom left corners thus take the bottom_right
// colour. The background colour is left at bottom_right.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF top_left, COLORREF bottom_right) {
  FillSolidRect(x, y, cx - 1, 1, top_left);
  FillSolidRect(x, y, 1, cy - 1, top_left);
  FillSolidRect(x + cx - 1, y, 1, cy, bottom_right);
  FillSolidRect(x, y + cy - 1, cx, 1, bottom_right);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
COLORREF CDC::SetPixel(POINT point, COLORREF colour) { return ::SetPixel(m_hDC, point.x, point.y, colour); }

// ---- blits ----

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, DWORD rop) {
  // A null src is passed on as a null handle, which suits raster operations that use no source,
  // such as BLACKNESS.
  return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, sx, sy, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, int src_width, int src_height,
                     DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, sx, sy, src_width, src_height, rop);
}
BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, int src_width, int src_height,
                         UINT transparent) {
  // Source pixels of the transparent colour are skipped, leaving the destination as it was there.
  return ::TransparentBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, sx, sy, src_width, src_height,
                          transparent);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

// ---- printing ----

int CDC::StartDoc(LPDOCINFOA info) { return ::StartDocA(m_hDC, info); }
// Starts a print job with only a name; the other members stay zero, so no output file is named and
// the job goes to the DC's own device. Pages then go between StartPage and EndPage, and EndDoc
// finishes the job.
int CDC::StartDoc(LPCSTR document_name) {
  DOCINFOA info{};
  // Win32 structures of this kind carry their own size, which must be set before the call.
  info.cbSize = sizeof(DOCINFOA);
  info.lpszDocName = document_name;
  return ::StartDocA(m_hDC, &info);
}
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
