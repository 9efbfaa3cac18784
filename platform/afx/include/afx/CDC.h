// CDC: the framework's device-context object. It holds one HDC (used both as the output and
// the attribute DC) and forwards to the Win32 drawing calls; a CDC still holding a handle when
// destroyed deletes it (DeleteDC), so attaching a printer DC hands its ownership to the CDC.
// Window DCs (CPaintDC, CClientDC, CWindowDC) derive from it and release instead.
#pragma once

#include "zqwafx_export.h"

#include "afx/CBitmap.h"
#include "afx/CBrush.h"
#include "afx/CFont.h"
#include "afx/CPen.h"
#include "afx/CPoint.h"
#include "afx/CRect.h"
#include "afx/CString.h"
#include "win/gdi.h"
#include "win/print.h"

class ZQWAFX_API CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT: implicit by design
  // Takes the handle (FALSE when this CDC holds one already or it is null).
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL DeleteDC();
  // A memory DC compatible with `like` (NULL: the screen).
  BOOL CreateCompatibleDC(CDC* like);
  // A CDC for a handle no CDC owns; temporary, valid until DeleteTempMap.
  static CDC* FromHandle(HDC dc);
  static void DeleteTempMap();

  int SaveDC();
  BOOL RestoreDC(int saved);
  int GetDeviceCaps(int index) const;

  // ---- objects: each returns the object that was selected before (a temporary wrapper
  // when no framework object owns it), NULL on failure ----
  CFont* SelectObject(CFont* font);
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  HGDIOBJ SelectObject(HGDIOBJ object);
  CGdiObject* SelectStockObject(int index);
  CFont* GetCurrentFont() const;
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CBitmap* GetCurrentBitmap() const;

  // ---- attributes ----
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const;
  int SetMapMode(int mode);
  int GetMapMode() const;
  int SetROP2(int mode);
  int GetROP2() const;
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point);
  CPoint GetWindowOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point);
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint SetBrushOrg(int x, int y);
  void LPtoDP(LPPOINT points, int count = 1) const;
  void LPtoDP(LPRECT rect) const;
  void DPtoLP(LPPOINT points, int count = 1) const;
  void DPtoLP(LPRECT rect) const;

  // ---- clipping ----
  int GetClipBox(LPRECT rect) const;
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect);
  BOOL PtVisible(int x, int y) const;
  BOOL RectVisible(LPCRECT rect) const;

  // ---- text ----
  BOOL TextOut(int x, int y, LPCSTR text, int count);
  BOOL TextOut(int x, int y, const CString& text);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, INT* dx);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, INT* dx);
  int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  int DrawTextEx(LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
  CSize GetTextExtent(LPCSTR text, int count) const;
  CSize GetTextExtent(const CString& text) const;
  CSize GetOutputTextExtent(LPCSTR text, int count) const;
  CSize GetOutputTextExtent(const CString& text) const;
  BOOL GetTextMetrics(LPTEXTMETRICA metrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRICA metrics) const;
  int GetTextFace(int size, LPSTR face) const;
  int GetTextFace(CString& face) const;

  // ---- lines and fills ----
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point);
  CPoint GetCurrentPosition() const;
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect);
  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void InvertRect(LPCRECT rect);
  // Fills with `colour` through an opaque empty ExtTextOut: the background colour stays
  // `colour` afterwards, as the framework documents.
  void FillSolidRect(LPCRECT rect, COLORREF colour);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  // Top/left in `top_left`, bottom/right in `bottom_right`, one pixel wide.
  void Draw3dRect(LPCRECT rect, COLORREF top_left, COLORREF bottom_right);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF top_left, COLORREF bottom_right);
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
  void DrawFocusRect(LPCRECT rect);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const;
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF SetPixel(POINT point, COLORREF colour);

  // ---- blits ----
  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, int src_width, int src_height,
                  DWORD rop);
  BOOL TransparentBlt(int x, int y, int width, int height, CDC* src, int sx, int sy, int src_width, int src_height,
                      UINT transparent);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

  // ---- printing ----
  int StartDoc(LPDOCINFOA info);
  int StartDoc(LPCSTR document_name);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
};
