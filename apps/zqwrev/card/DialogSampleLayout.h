// The layout of the dialog sample (zqwrev card --dialog): its template and the ids of its
// controls. Apart from the sample itself, so that a test can place real clicks on its controls.
#pragma once

#include <windows.h>

namespace zqwcli {

constexpr int kSampleLabel = 100;
constexpr int kSampleList = 1428;
constexpr int kSampleNote = 2674;
constexpr int kSamplePush = 1000;
constexpr const char* kSampleTitle = "Dialog sample";
// The states offered by the sample's drop-down list, in its order.
constexpr const char* kSampleStates[] = {"Normal", "Needs review", "Suspect", "Error", "Checked", "Checked twice"};

// The dialog template (DLGTEMPLATE words, valid for the life of the program).
LPCDLGTEMPLATEA DialogSampleTemplate();

}  // namespace zqwcli
