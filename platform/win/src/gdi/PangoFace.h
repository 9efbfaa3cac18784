// Fonts through Pango and fontconfig: one font map and one context for the process, and one
// realized face per distinct LOGFONT, kept for the life of the process (a program uses a few
// dozen), so only the first text of a process pays for loading fonts.
#pragma once

#include <memory>

#include "gdi/TextFace.h"
#include "win/gdi.h"

namespace zqw::gdi {

// The face for `font`; never null: a face that is not installed falls back (through the
// family that lfPitchAndFamily names, then the default sans face), it never fails.
std::shared_ptr<const TextFace> PangoFaceFor(const LOGFONTA& font);

// The Pango family list handed to fontconfig for a LOGFONT: the face (with the substitutions
// this platform makes for faces no package supplies) followed by the generic family.
std::string PangoFamilyList(const LOGFONTA& font);

// The em size in pixels that a LOGFONT asks for, given the face's OS/2 win ascent and descent
// and units per em (negative height: |height|; positive: the cell height; 0: a default).
double EmPixels(LONG height, double win_ascent, double win_descent, double units_per_em);

}  // namespace zqw::gdi
