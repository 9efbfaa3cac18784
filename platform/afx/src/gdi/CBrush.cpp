#include "afx/CBrush.h"

#include "win/syscolor.h"

CBrush::CBrush(COLORREF colour) { CreateSolidBrush(colour); }

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }

// A brush of the system colour's current value (a brush of its own, so it may be deleted).
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }

CBrush::~CBrush() = default;
