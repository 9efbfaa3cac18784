/*
 * Creates a GDI pen and hands its handle to Attach.
 */
#include "afx/CPen.h"

CPen::CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

BOOL CPen::CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }

CPen::~CPen() = default;
