// The drawing test card: one page that shows, through the platform's drawing layer only,
// every font the dialogs and the report use (with the face each one resolved to), DrawText
// with each of its flags, rules, 3-D edges, a focus rectangle, the image strip and every host
// bitmap, so that a person sees at a glance that drawing works and which faces were found.
#pragma once

#include <string>

class CDC;

namespace zqwcli {

// The card's size in logical units at 96 dots per inch (one Letter page's printable area).
constexpr int kCardWidth = 768;
constexpr int kCardHeight = 1008;

// Draws the card into `dc`, whose resolution is `dpi` (96 on screen, the printer's on paper);
// everything is scaled from the 96-dpi layout. Bitmaps come from the resource chain.
void DrawTestCard(CDC& dc, int dpi);

// Writes the card to a PNG file; false with `error` set on failure.
bool WriteTestCardPng(const std::string& path, std::string& error);
// Prints the card through the print dialog to a PDF file; false with `error` set on failure.
bool PrintTestCard(const std::string& path, std::string& error);

}  // namespace zqwcli
