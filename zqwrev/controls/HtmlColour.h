// Colours of the HTML subset: the value of a font tag's color attribute, and the process-wide
// stack on which DrawHtmlText keeps the text colours that font tags replace.
#pragma once

#include <windows.h>

#include "host/zqwrev_api.h"

// Reads the colour that follows "color=": one quote (single or double) is skipped if present,
// then one '#', then six characters are taken as the hexadecimal digits RR GG BB. A character
// that is not a hexadecimal digit counts as 0, and so does a position past the end of the text,
// so colour names give some value, never an error. Whatever follows the six characters is not
// looked at. The text ends after `length` characters or at a NUL, whichever comes first
// (a negative length: at the NUL). Returns RGB(RR, GG, BB); a null text gives black.
COLORREF ParseHtmlColour(const char* text, int length = -1);

// The colour stack holds 8 entries. Its depth is reset by every DrawHtmlText call; the
// entries keep their values from call to call (all black when the process starts).
inline constexpr int kTextColourStackSize = 8;

// Saves the device context's text colour on the stack when the depth is below 8 (deeper
// pushes save nothing) and, in every case, sets the text colour to `colour`.
void PushTextColour(HDC dc, COLORREF colour);

// When the depth is above 0: takes one level off and sets the text colour saved there; returns
// true. At depth 0: sets the text colour to the bottom entry (the colour the outermost push
// saved, possibly by an earlier call) and returns false.
bool PopTextColour(HDC dc);

// Sets the depth to 0, as DrawHtmlText does at its start; the entries keep their values.
void ResetTextColourDepth();
